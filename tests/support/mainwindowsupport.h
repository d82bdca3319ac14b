#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CVidoriaDlg;
class QFileDialog;
class QWidget;

// Drags the files over target and drops them there, as the desktop does.
void DropFiles(QWidget *target, const QStringList &paths);
// Clicks the window's Create button; returns when the request and all the
// windows it opened have ended.
void PressCreate(CVidoriaDlg &window);
QString ClipboardText();
// The video's first frame, decoded by the encoder into a picture in folder;
// null when it cannot be.
QImage FirstVideoFrame(const QString &video, const QString &folder);

// What the save dialog offered when it opened.
struct SaveDialogSeen
{
    QString folder;
    QString fileName;
    QStringList nameFilters;
    QString defaultSuffix;
};

// The user at the desktop while Create or Save As runs its windows: answers
// each window as it opens, as configured, and notes what it saw.
class UserWatch : public QObject
{
public:
    UserWatch();
    ~UserWatch() override;

    // The save dialog: the path typed into it (after choosing the filter
    // whose text starts with saveAsFilter, when set); empty cancels it.
    QString saveAsChoice;
    QString saveAsFilter;
    // Once the encoder reports its first second; Cancel when nothing is set.
    std::function<void()> whenUnderWay;
    bool cancelWhenUnderWay = false;
    // As the progress window opens, before the job starts.
    std::function<void()> whenProgressShown;
    // As the completion dialog opens; it is closed afterwards.
    std::function<void()> whenCompletionShown;

    QList<SaveDialogSeen> saveDialogs;
    int replaceQuestions = 0; // the save dialog's own
    int progressWindows = 0;
    QStringList percentTexts;
    int completionDialogs = 0;
    int mostEncoders = 0;
    // Processes whose command line names this are counted as encoders.
    QString encoderMark;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnSaveDialog(QFileDialog *dialog);
};
