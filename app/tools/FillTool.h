#pragma once

#include <QPoint>
#include <vector>

#include "commands/FillCommand.h"
#include "tools/GridTool.h"

class FontDocument;

namespace runeset {
class EFontBaseService;
}

// Fill: a click turns the region of paper (left button) or of ink 255 (right button) around the
// pixel clicked into ink or paper, as one undo step. The region holds the pixels of that value
// reached through their four neighbours; any other value bounds it and stays.
class FillTool : public GridTool {
public:
    explicit FillTool(FontDocument& document);

    // The pixels of glyph code holding value that seed reaches through pixels of that value and
    // their four neighbours, as runs along the rows, each pixel in one run; none when seed is off
    // the glyph or holds another value.
    static std::vector<FillCommand::PixelRun> Region(runeset::EFontBaseService& service, int code,
                                                     QPoint seed, uint8_t value);
    // A paint bucket, the picture of the tool.
    static void DrawPicture(QPainter& painter);

    void Press(Qt::MouseButton button, QPoint pixel) override;
    void Move(QPoint) override {}
    void Release(Qt::MouseButton, QPoint) override {}

private:
    FontDocument& document;
};
