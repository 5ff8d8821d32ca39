/*
 * Writes pictures of components and painters as PNG files, at single and double scale. Both entry
 * points first ask renderDir() and return before painting when it gives no folder; otherwise they
 * fill the background, draw over it and pass the image to writePng().
 */
#include "harness/Render.h"

#include "harness/Snapshot.h"

namespace kol::test
{

namespace
{

void writePng (const juce::Image& image, const juce::String& fileName)
{
    const auto dir = renderDir();
    // A folder that cannot be created means no picture, not a failed test.
    if (!dir.createDirectory())
        return;
    const auto file = dir.getChildFile (fileName);
    // The output stream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (image, out);
}

} // namespace

juce::File renderDir()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("KOL_RENDER_DIR", {});
    // A relative path turns renders off just as an unset variable does.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void renderPng (juce::Component& component, const juce::String& name, juce::Colour background)
{
    if (renderDir() == juce::File())
        return;
    for (const auto scale : { 1, 2 })
    {
        const auto picture = snapshot (component, float (scale));
        // The snapshot may be transparent in places, so it is laid over a filled image of the same
        // pixel size.
        juce::Image image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (background);
        g.drawImageAt (picture, 0, 0);
        writePng (image, name + "@" + juce::String (scale) + "x.png");
    }
}

void renderPainterPng (const juce::String& name, int width, int height,
    const std::function<void (juce::Graphics&)>& painter, juce::Colour background)
{
    if (renderDir() == juce::File())
        return;
    for (const auto scale : { 1, 2 })
        writePng (paintToImage (
                      width, height,
                      [&] (juce::Graphics& g)
                      {
                          g.fillAll (background);
                          painter (g);
                      },
                      float (scale)),
            name + "@" + juce::String (scale) + "x.png");
}

} // namespace kol::test
