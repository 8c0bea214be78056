#include "tools/FillTool.h"

#include <QCoreApplication>
#include <QPainter>
#include <QUndoStack>

#include "commands/GlyphAccess.h"
#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"

namespace {

constexpr uint8_t kInk = 255;
constexpr uint8_t kPaper = 0;

}  // namespace

FillTool::FillTool(FontDocument& document) : document(document) {}

// Row by row: each run found is widened to the whole run of value in its row, and the rows above
// and below are searched along it for runs to take next. Pixels taken are marked in a copy of
// the glyph by another value, so each is taken once.
std::vector<FillCommand::PixelRun> FillTool::Region(runeset::EFontBaseService& service, int code,
                                                    QPoint seed, uint8_t value) {
    runeset::GlyphPixels glyph = ReadGlyph(service, code);
    const int width = glyph.width, height = glyph.height;
    std::vector<FillCommand::PixelRun> region;
    const auto holds = [&](int x, int y) {
        return glyph.pixels[size_t(y) * size_t(width) + size_t(x)] == value;
    };
    if (seed.x() < 0 || seed.x() >= width || seed.y() < 0 || seed.y() >= height ||
        !holds(seed.x(), seed.y()))
        return region;
    const auto taken = uint8_t(~value);
    std::vector<QPoint> next{seed};
    while (!next.empty()) {
        const QPoint from = next.back();
        next.pop_back();
        const int y = from.y();
        if (!holds(from.x(), y)) continue;
        int left = from.x(), right = from.x() + 1;
        while (left > 0 && holds(left - 1, y)) --left;
        while (right < width && holds(right, y)) ++right;
        std::fill_n(glyph.pixels.begin() + ptrdiff_t(size_t(y) * size_t(width) + size_t(left)),
                    right - left, taken);
        region.push_back({left, y, right - left});
        for (const int row : {y - 1, y + 1}) {
            if (row < 0 || row >= height) continue;
            for (int x = left; x < right; ++x)
                if (holds(x, row) && (x == left || !holds(x - 1, row))) next.emplace_back(x, row);
        }
    }
    return region;
}

void FillTool::Press(Qt::MouseButton button, QPoint pixel) {
    runeset::EFontBaseService* service = document.Service();
    if (!service || (button != Qt::LeftButton && button != Qt::RightButton)) return;
    const bool ink = button == Qt::LeftButton;
    const uint8_t before = ink ? kPaper : kInk, after = ink ? kInk : kPaper;
    std::vector<FillCommand::PixelRun> region =
        Region(*service, document.Selected(), pixel, before);
    if (region.empty()) return;
    // Pushing fills the region and shows it.
    document.History()->push(new FillCommand(document, document.Selected(), std::move(region),
                                             before, after,
                                             QCoreApplication::translate("FillTool", "fill")));
}

void FillTool::DrawPicture(QPainter& painter) {
    painter.setBrush(QColor(60, 120, 220));
    painter.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(8, 3), QPointF(13, 8), QPointF(8, 13)}));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(13, 8), QPointF(14, 13));
}
