#pragma once

#include "platform/messagebox.h"
#include "platform/widgets/dialogfont.h"
#include "platform/widgets/dialogtemplate.h"
#include "platform/wintypes.h"

#include <QDialog>

#include <functional>

class QPushButton;

// A dialog made from one of the program's templates. Create builds the
// controls, then DoDataExchange binds them and OnInitDialog sets them up;
// DoModal runs the window until EndDialog gives its result.
class CDialog : public QDialog
{
    Q_OBJECT

public:
    CDialog(int templateId, QWidget *parent);
    ~CDialog() override;

    // Makes the window from its template and initialises it as DoModal does,
    // without running it; false when the template is missing or the window
    // ended while it started. Later calls only give the answer again.
    bool Create();
    // Create, then the window's loop: the result the loop ended with (see
    // ModalResult), or the one the window ended with before it ran.
    int DoModal();

    int TemplateId() const { return templateId; }

protected:
    // Before the controls are made, while the window can still change its flags.
    virtual void PreCreateWindow() {}
    // The dialog's own control for a template item; null leaves it to the builder.
    virtual QWidget *MakeControl(const DialogItemTemplate &) { return nullptr; }
    // After the controls are made, before DoDataExchange.
    virtual void OnControlsMade() {}
    virtual void DoDataExchange() {}
    virtual BOOL OnInitDialog() { return TRUE; }
    // What DoModal answers when the template is missing.
    virtual int OnTemplateMissing() { return IDCANCEL; }
    // The loop's result as DoModal hands it on.
    virtual int ModalResult(int loopResult) { return loopResult; }

    // Ends the loop with result; a window not shown yet ends as it starts.
    void EndDialog(int result);
    // Lays the dialog out from its template in the template's font at
    // dotsPerInch; the controls get their old font back with the dialog's end.
    void ApplyTemplateFont(double dotsPerInch = 96.0);

    // The control with that id, of class T; stops the program when there is none.
    template <typename T>
    T *CheckedDlgItem(int id)
    {
        auto *control = qobject_cast<T *>(GetDlgItem(this, id));
        if (!control)
            FailMissingControl(templateId, id, T::staticMetaObject.className());
        return control;
    }
    // Calls handler on each click of the push button with that id.
    QPushButton *BindButton(int id, const std::function<void()> &handler);

private:
    // Stops the program in every build: a template that no longer has the
    // control the code needs is a fault of the program, and going on would
    // use a control that is not there.
    [[noreturn]] static void FailMissingControl(int templateId, int controlId, const char *className);

    const int templateId;
    DialogFontState fontState;
    bool created = false;
    // The window ended before its loop ran; endResult is what DoModal answers.
    bool endedAtStart = false;
    int endResult = 0;
};
