/*
 * Fills the area around the pressed pixel: the left button inks connected paper, the right clears
 * connected full ink. Region collects the pixels without changing them, and Press hands them to
 * ChangePixels under a stroke number of its own.
 */
#include "views/FillTool.h"

#include <QCoreApplication>
#include <QRect>

#include "commands/StrokeCommand.h"
#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"
#include "views/PixelChange.h"

FillTool::FillTool(FontDocument& document) : document(document) {}

std::vector<QPoint> FillTool::Region(runeset::EFontBaseService& service, int code, QPoint seed,
                                     uint8_t value) {
    const auto glyph = uint8_t(code);
    const int width = service.GetCharWidth(glyph), height = service.GetHeight();
    const QRect bounds(0, 0, width, height);
    std::vector<QPoint> region;
    // A seed outside the glyph, or one that lacks the value to replace, gives an empty region.
    if (!bounds.contains(seed) || service.GetPixel(glyph, seed.x(), seed.y(), 0) != value)
        return region;
    std::vector<bool> reached(size_t(width) * size_t(height), false);
    const auto reach = [&](QPoint pixel) {
        if (!bounds.contains(pixel)) return;
        // Row by row: in a glyph 8 wide, pixel (3, 2) has index 2 * 8 + 3 = 19.
        const size_t at = size_t(pixel.y()) * size_t(width) + size_t(pixel.x());
        if (reached[at] || service.GetPixel(glyph, pixel.x(), pixel.y(), 0) != value) return;
        reached[at] = true;
        region.push_back(pixel);
    };
    // The region itself is the queue: each pixel is taken once, in the order it was reached.
    reach(seed);
    for (size_t next = 0; next < region.size(); ++next) {
        // A copy, not a reference, as reach may grow the vector and move its elements.
        const QPoint pixel = region[next];
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            reach(pixel + step);
    }
    return region;
}

void FillTool::Press(Qt::MouseButton button, QPoint pixel) {
    runeset::EFontBaseService* service = document.Service();
    if (!service || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    const bool ink = button == Qt::LeftButton;
    ChangePixels(document, StrokeCommand::NewStroke(),
                 Region(*service, document.Selected(), pixel, ink ? 0 : 255), ink,
                 QCoreApplication::translate("FillTool", "fill"));
}
