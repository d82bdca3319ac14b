#pragma once

#include "controls/ctooltip.h"

// The tooltips of one dialog, made from the program-wide table.
class CCreateToolTips : public CToolTip
{
    Q_OBJECT

public:
    static constexpr int kMaxTips = 100;

    CCreateToolTips();
    ~CCreateToolTips() override;

    // Gives every control the table names for templateId a tooltip of its own.
    void CreateForDialog(int templateId, QWidget *dialog);
    BOOL AddTool(CToolTip *tip, int controlId, const char *text);
    void UpdateTipText(QString text, int controlId, QWidget *dialog);

    int TipCount() const { return tipCount; }
    CToolTip *Tip(int index) const { return index >= 0 && index < tipCount ? tips[index] : nullptr; }
    int ControlId(int index) const { return index >= 0 && index < tipCount ? controlIds[index] : 0; }

private:
    int rowCount;
    int tipCount;
    CToolTip *tips[kMaxTips] = {};
    int controlIds[kMaxTips] = {};
};
