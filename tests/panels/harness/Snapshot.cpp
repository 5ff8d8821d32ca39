/*
 * Draws JUCE components and plain painters into images and answers questions about the pixels, so
 * that a test can check a picture without a display. snapshot and paintToImage make the images;
 * the other functions only read images or colours and keep no state between calls. Positions and
 * areas are counted in image pixels, except in pixelAt, which takes component units and the scale
 * the image was made at. differingArea and changedOutside look only at the part that both images
 * share, so a difference in size shows up in identical alone.
 */
#include "harness/Snapshot.h"

#include <cstring>

namespace kol::test
{

juce::Image snapshot (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

juce::Image paintToImage (int width, int height, const std::function<void (juce::Graphics&)>& painter, float scale)
{
    // Sizes round to the nearest pixel: 90 × 80 units at scale 2 give 180 × 160. The image is
    // cleared first, because paintedArea takes every pixel with a non-zero alpha as painted.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (float (width) * scale),
        juce::roundToInt (float (height) * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The transform lets the painter keep to units at any scale: a centre at (45, 40) lands on
    // pixel (90, 80) at scale 2.
    g.addTransform (juce::AffineTransform::scale (scale));
    painter (g);
    return image;
}

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p, float scale)
{
    // Rounding down picks the pixel that contains the point: (35, 5) at scale 2 reads pixel (70,
    // 10).
    return image.getPixelAt (int (std::floor (p.x * scale)), int (std::floor (p.y * scale)));
}

bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    // Each channel has to pass by itself, alpha included; small differences do not add up across
    // channels.
    return std::abs (int (a.getRed()) - int (b.getRed())) <= tolerance
        && std::abs (int (a.getGreen()) - int (b.getGreen())) <= tolerance
        && std::abs (int (a.getBlue()) - int (b.getBlue())) <= tolerance
        && std::abs (int (a.getAlpha()) - int (b.getAlpha())) <= tolerance;
}

::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    if (near (actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not within " << tolerance
                                         << " of " << expected.toDisplayString (true);
}

bool identical (const juce::Image& a, const juce::Image& b)
{
    // This has to come before the comparison below, which reads both images with the height, width
    // and pixel stride of a.
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    // Rows are compared one at a time because a line in memory may be longer than its pixels; only
    // width × pixelStride bytes of it count.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), size_t (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> area;
    bool any = false;
    for (int y = 0; y < std::min (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < std::min (a.getWidth(), b.getWidth()); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                // The first hit starts the rectangle and later ones stretch it: pixels (3, 4) and
                // (7, 2) give x 3, y 2, 5 wide and 3 high.
                area = any ? area.getUnion (pixel) : pixel;
                any = true;
            }
    return area;
}

int changedOutside (const juce::Image& before, const juce::Image& after, const juce::RectangleList<int>& area)
{
    int outside = 0;
    for (int y = 0; y < std::min (before.getHeight(), after.getHeight()); ++y)
        for (int x = 0; x < std::min (before.getWidth(), after.getWidth()); ++x)
            if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && !area.containsPoint ({ x, y }))
                ++outside;
    return outside;
}

juce::Rectangle<int> paintedArea (const juce::Image& image)
{
    juce::Rectangle<int> area;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                area = any ? area.getUnion (pixel) : pixel;
                any = true;
            }
    return area;
}

int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& test, juce::Rectangle<int> area)
{
    // Only an empty area stands for the whole image; an area that lies fully outside the image
    // leaves an empty region and counts 0.
    const auto region = area.isEmpty() ? image.getBounds() : area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;
    return count;
}

} // namespace kol::test
