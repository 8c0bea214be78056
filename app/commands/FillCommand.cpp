/*
 * Paints stored rows of one glyph, swapping between the new and the old value on each call of
 * Apply, and reports the rectangle around them.
 */
#include "commands/FillCommand.h"

#include <QRect>
#include <utility>

#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"

FillCommand::FillCommand(FontDocument& document, int code, std::vector<PixelRun> runs,
                         uint8_t before, uint8_t after, const QString& text)
    : FontCommand(document, code, text),
      code(code),
      runs(std::move(runs)),
      before(before),
      after(after) {}

void FillCommand::Apply() {
    runeset::EFontBaseService& service = *document.Service();
    filled = !filled;
    const uint8_t value = filled ? after : before;
    QRect changed;
    for (const PixelRun& run : runs) {
        service.SetPixelRun(uint8_t(code), run.x, run.y, run.count, value);
        // The union also covers pixels between the runs. With no runs it stays empty, which
        // GlyphEdited takes as the whole glyph.
        changed |= QRect(run.x, run.y, run.count, 1);
    }
    document.GlyphEdited(code, changed);
}
