#pragma once

#include <cstddef>

// Choice tables written as rows: each row of a table holds its label beside what it stands
// for, and the labels are gathered from the rows into the one array a choice parameter's
// registry row points at.

namespace kol
{

/** The labels of a table's rows in row order, as one array. */
template <std::size_t N> struct ChoiceLabels
{
    const char* names[N] {};
};

/** The labels of rows that each have a `label`. */
template <typename Row, std::size_t N> constexpr ChoiceLabels<N> labelsOf (const Row (&rows)[N]) noexcept
{
    ChoiceLabels<N> labels;
    for (std::size_t i = 0; i < N; ++i)
        labels.names[i] = rows[i].label;
    return labels;
}

/** One position of a stepped control: the label shown for it and the value it stands for. */
struct Step
{
    const char* label;
    float value;
};

/** The positions of a stepped control in choice order, written once as label and value pairs:
    the registry and the faceplates read the labels, the processing and the faceplates the
    values. */
template <std::size_t N> struct StepList
{
    constexpr StepList (const Step (&steps)[N]) noexcept
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            labels[i] = steps[i].label;
            values[i] = steps[i].value;
        }
    }

    static constexpr int count = int (N);
    const char* labels[N] {};
    float values[N] {};
};

template <std::size_t N> StepList (const Step (&)[N]) -> StepList<N>;

} // namespace kol
