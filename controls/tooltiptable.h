#pragma once

// One tooltip of the program-wide table: which control of which dialog, and its text.
struct ToolTipEntry
{
    int dialogId;
    int controlId;
    const char *text; // may hold line breaks
};

constexpr int kToolTipTableRows = 33;
// No end row: readers are given kToolTipTableRows.
extern const ToolTipEntry g_ToolTipTable[kToolTipTableRows];
