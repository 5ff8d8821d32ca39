#pragma once

namespace kol
{

/** Kind of a registry row; the values are part of the row format. */
enum ParamKind : int
{
    Float = 0,
    Stepped = 1,
    Bool = 2,
    Choice = 3
};

/** One row of the parameter registry: a plain record whose texts live as long as the library. */
struct ParamDescriptor
{
    const char* id = nullptr; ///< parameter ID, unique in the registry
    const char* name = nullptr; ///< display name given to the host
    int kind = Float; ///< a ParamKind
    float minValue = 0.0f; ///< lower end of the range (plain value)
    float maxValue = 1.0f; ///< upper end of the range (plain value)
    float defaultValue = 0.0f; ///< default as a plain value (choice index, 0/1 for switches)
    float step = 1.0f; ///< interval of the range
    const char* unit = nullptr; ///< unit label, may be null
    const char* const* choices = nullptr; ///< choice labels, numChoices of them
    int numChoices = 0; ///< number of choice labels
    float skewCentre = 0.0f; ///< value at the middle of the travel; 0 = linear
    bool automatable = true; ///< the host may automate the parameter
    bool meta = false; ///< the parameter is a meta parameter for the host
};

} // namespace kol
