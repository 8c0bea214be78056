#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "commands/FontCommand.h"
#include "runeset/FontHeight.h"

// Gives the font a new height, rows added or removed at an edge, as one step announced as one
// change of the whole font; the baseline moves with the rows at the top. Keeps only the rows a
// step removed (none where it added rows), which the next step puts back, and the baseline before
// it, so taking it back gives the font and its baseline back exactly.
class SetHeightCommand : public FontCommand {
public:
    // The selection stays.
    SetHeightCommand(FontDocument& document, uint8_t height, runeset::RowEdge edge,
                     const QString& text);

protected:
    void Apply() override;

private:
    uint8_t height;  // the height the next step gives the font: the new one, then the old one
    runeset::RowEdge edge;
    std::vector<uint8_t> rows;  // the rows the next step puts in
    std::optional<int> baseline;  // the baseline the next step gives; the first works it out
};
