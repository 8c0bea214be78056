#include "commands/SetHeightCommand.h"

#include "document/FontDocument.h"
#include "runeset/EFontBaseService.h"

SetHeightCommand::SetHeightCommand(FontDocument& document, uint8_t height, runeset::RowEdge edge,
                                   const QString& text)
    : FontCommand(document, -1, text), height(height), edge(edge) {}

void SetHeightCommand::Apply() {
    runeset::EFontBaseService& service = *document.Service();
    const uint8_t current = service.GetHeight();
    // The same edge splits the difference the same way both ways, so it also takes a step back.
    // Read before the rows go: a shorter font would cut it to its new height.
    const int before = document.Baseline();
    rows = runeset::SetFontHeight(service, height, edge, rows);
    document.MoveBaseline(baseline.value_or(before + runeset::RowsAddedAtTop(current, height, edge)));
    baseline = before;
    height = current;
    document.LayoutEdited();
}
