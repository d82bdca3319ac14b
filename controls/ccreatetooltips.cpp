/*
 * Makes one tooltip object per table row whose dialog id matches templateId and keeps each in
 * tips, with the control it serves at the same index in controlIds. CreateForDialog fills both
 * arrays, UpdateTipText finds a tip through controlIds, and the destructor frees what
 * CreateForDialog made.
 */
#include "controls/ccreatetooltips.h"

#include "controls/tooltiptable.h"
#include "platform/widgets/dialogtemplate.h"

#include <QWidget>

CCreateToolTips::CCreateToolTips()
    : rowCount(kToolTipTableRows),
      tipCount(0)
{
}

CCreateToolTips::~CCreateToolTips()
{
    // Only the first tipCount slots were filled with new, so only those are deleted.
    for (int i = 0; i < tipCount; ++i)
        delete tips[i];
}

void CCreateToolTips::CreateForDialog(int templateId, QWidget *dialog)
{
    // Each dialog calls this once; a second call adds nothing twice.
    if (tipCount > 0)
        return;
    // At most kMaxTips tips are made; matching rows past the hundredth are skipped.
    for (int row = 0; row < rowCount && tipCount < kMaxTips; ++row) {
        const ToolTipEntry &entry = g_ToolTipTable[row];
        if (entry.dialogId != templateId)
            continue;
        auto *tip = new CToolTip;
        // The tip is stored and counted even when AddTool below returns FALSE, so the destructor
        // still frees it.
        tip->Create(dialog, 0);
        tips[tipCount] = tip;
        AddTool(tip, entry.controlId, entry.text);
        controlIds[tipCount] = entry.controlId;
        ++tipCount;
    }
}

BOOL CCreateToolTips::AddTool(CToolTip *tip, int controlId, const char *text)
{
    // FALSE when the tip is null or has no owner, or when the owner has no child with controlId.
    QWidget *owner = tip ? tip->GetOwner() : nullptr;
    if (!owner)
        return FALSE;
    QWidget *control = GetDlgItem(owner, controlId);
    if (!control)
        return FALSE;
    return tip->SetTool(control, QString::fromUtf8(text));
}

void CCreateToolTips::UpdateTipText(QString text, int controlId, QWidget *dialog)
{
    for (int i = 0; i < tipCount; ++i) {
        // When the table names a control twice, only the first tip for it is updated.
        if (controlIds[i] == controlId) {
            if (tips[i] && dialog)
                tips[i]->UpdateTipText(text, GetDlgItem(dialog, controlId));
            return;
        }
    }
}
