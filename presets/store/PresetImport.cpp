/*
 * Files chosen presets into the user preset tree according to the parameter IDs they hold.
 * importPresets first lets an ImportCollector gather the candidate files, then takes them one by
 * one: byte budget, read, parse, choice of folder, write. A file that fails a step is counted and
 * skipped, and the loop goes on with the next. One ImportReport runs through both phases, and
 * describeSkipped turns its counts into text for the user.
 */
#include "presets/store/PresetImport.h"

#include "core/ParameterRegistry.h"
#include "presets/store/PresetFileText.h"
#include "presets/store/PresetFolders.h"

#include <set>

namespace kol::presets
{

namespace
{

juce::String prefixOf (const juce::String& id)
{
    // "a.b.c" gives "a.b"; an ID without a dot is its own prefix.
    return id.containsChar ('.') ? id.upToLastOccurrenceOf (".", false, false) : id;
}

/** The prefixes of the registry's parameter IDs: the only device folders an import may name. */
const std::set<juce::String>& parameterPrefixes()
{
    // Built on the first call and kept, so later changes to the registry would not show here.
    static const std::set<juce::String> prefixes = []
    {
        std::set<juce::String> all;
        for (const auto& row : allParameters())
            all.insert (prefixOf (row.id));
        return all;
    }();
    return prefixes;
}

bool matchesPresetPattern (const juce::File& file)
{
    return file.getFileName().matchesWildcard ("*.xml", !juce::File::areFileNamesCaseSensitive());
}

/** Gathers files within the limits, each real file and folder once. */
class ImportCollector
{
public:
    // Keeps references to both arguments, so they must outlive the collector.
    ImportCollector (const ImportLimits& l, ImportReport& r)
        : limits (l)
        , report (r)
    {
    }

    void addChosen (const juce::File& item)
    {
        // Once the scan was cut, later chosen items are ignored too, single files included.
        if (report.scanCut)
            return;
        // A file chosen directly skips the "*.xml" test that files found in folders must pass; its
        // content decides later.
        if (item.isDirectory())
            addTree (item);
        else if (item.existsAsFile())
            addFile (item);
    }

    juce::Array<juce::File> files;

private:
    void addFile (const juce::File& file)
    {
        // Marked as seen before the limit is checked, so a file beyond the limit adds to notRead
        // once, even when links lead to it again.
        if (!seenFiles.insert (detail::resolvedPath (file)).second)
            return;
        if (files.size() < limits.maxFiles)
            files.add (file);
        else
            ++report.notRead;
    }

    /** Depth first, a folder's files before its sub-folders; a folder reached again through a
        link (a cycle among them) is not entered twice. */
    void addTree (const juce::File& top)
    {
        juce::Array<juce::File> pending { top };
        juce::Array<juce::File> folderFiles, subFolders;

        while (!pending.isEmpty())
        {
            const auto folder = pending.removeAndReturn (pending.size() - 1);
            if (!seenFolders.insert (detail::resolvedPath (folder)).second)
                continue;

            // The entry budget is shared by all chosen folders: with 20000 allowed and 19990 used,
            // a folder of 11 entries is cut.
            const bool complete = detail::listFolder (folder, folderFiles, subFolders, limits.maxEntries - entries);
            entries += folderFiles.size() + subFolders.size();
            if (!complete)
            {
                // The partial listing of this folder is dropped, but files gathered from earlier
                // folders stay and are still imported.
                report.scanCut = true;
                return;
            }

            for (const auto& file : folderFiles)
                if (matchesPresetPattern (file))
                    addFile (file);
            // Pushed in reverse because the last one added is taken first, so sub-folders are
            // visited in name order.
            for (int i = subFolders.size(); --i >= 0;)
                pending.add (subFolders[i]);
        }
    }

    const ImportLimits& limits;
    ImportReport& report;
    std::set<juce::String> seenFolders, seenFiles;
    int entries = 0;
};

} // namespace

juce::File importFolderFor (const ParamMap& values)
{
    if (values.empty())
        return {};

    const auto firstPrefix = prefixOf (values.begin()->first);
    // One pass settles all three questions. A single known ID is enough for namesParameter, so
    // unknown IDs beside it do not disqualify a preset.
    bool allRouting = true, onePrefix = true, namesParameter = false;
    for (const auto& [id, value] : values)
    {
        juce::ignoreUnused (value);
        allRouting = allRouting && id.startsWith ("routing.");
        onePrefix = onePrefix && prefixOf (id) == firstPrefix;
        namesParameter = namesParameter || findParameter (id) != nullptr;
    }

    if (!namesParameter)
        return {};
    // Tested before the shared prefix, since "routing.x" and "routing.y" also share one and could
    // otherwise be taken for a device. For other IDs, "eq.gain" with "eq.freq" goes to the device
    // folder "eq" if that prefix is registered; adding "comp.ratio" sends the preset to the
    // masters.
    if (allRouting)
        return dirFor (Kind::Routing, {});
    if (onePrefix && parameterPrefixes().count (firstPrefix) > 0)
        return dirFor (Kind::Device, firstPrefix);
    return dirFor (Kind::Master, {});
}

juce::Array<juce::File> collectImportFiles (
    const juce::Array<juce::File>& chosen, const ImportLimits& limits, ImportReport& report)
{
    ImportCollector collector (limits, report);
    for (const auto& item : chosen)
        collector.addChosen (item);
    return collector.files;
}

ImportReport importPresets (const juce::Array<juce::File>& chosen, const ImportLimits& limits)
{
    ImportReport report;
    const auto root = detail::presetRoot();
    juce::int64 bytesRead = 0;

    for (const auto& file : collectImportFiles (chosen, limits, report))
    {
        // Checked before reading, and skipped rather than stopped at, so a smaller file later may
        // still fit: with 63 MB counted of 64, a 2 MB file is left out but a following 1 MB file
        // is read.
        if (bytesRead + file.getSize() > limits.maxBytes)
        {
            ++report.notRead;
            continue;
        }

        // Read once: the bytes that were checked are the bytes that are written.
        const auto bytes = detail::readPresetBytes (file);
        ParamMap values;
        if (!bytes.has_value() || !loadFromText (detail::presetTextOf (*bytes), values))
        {
            ++report.notPresets;
            continue;
        }
        bytesRead += (juce::int64)bytes->getSize();

        const auto folder = importFolderFor (values);
        if (folder == juce::File())
        {
            ++report.notPresets;
            continue;
        }

        const auto target = detail::childOf (folder, file.getFileName());
        if (target == juce::File() || !target.isAChildOf (root))
        {
            ++report.notWritten;
            continue;
        }

        // A file that already is the target, directly or through a link, is not rewritten yet
        // counts as imported. Otherwise the folder is created first, because the temporary file is
        // written beside the target.
        if (!detail::isSameFile (file, target)
            && (!folder.createDirectory().wasOk()
                || !detail::replaceFileContent (target, bytes->getData(), bytes->getSize())))
        {
            ++report.notWritten;
            continue;
        }
        ++report.imported;
    }
    return report;
}

// Pass the same limits the import ran with, since the messages quote them.
juce::String describeSkipped (const ImportReport& report, const ImportLimits& limits)
{
    if (!report.skippedAny())
        return {};

    const auto count
        = [] (int n, const char* one, const char* many) { return juce::String (n) + " " + (n == 1 ? one : many); };

    juce::StringArray lines;
    // Always the first line once something was skipped, even as "0 presets were imported.", so the
    // user sees what did arrive.
    lines.add (count (report.imported, "preset was imported.", "presets were imported."));
    if (report.notPresets > 0)
        lines.add (count (report.notPresets, "file was left out: it is not a Kolvarium preset.",
            "files were left out: they are not Kolvarium presets."));
    if (report.notRead > 0)
        lines.add ("One import reads at most " + juce::String (limits.maxFiles) + " files ("
            + juce::File::descriptionOfSizeInBytes (limits.maxBytes) + "); "
            + count (report.notRead, "more file was not read.", "more files were not read."));
    if (report.scanCut)
        lines.add ("The search stopped after " + juce::String (limits.maxEntries)
            + " folder entries; files beyond them were not looked at.");
    if (report.notWritten > 0)
        lines.add (count (report.notWritten, "preset could not be written to the preset folder.",
            "presets could not be written to the preset folder."));
    return lines.joinIntoString ("\n");
}

} // namespace kol::presets
