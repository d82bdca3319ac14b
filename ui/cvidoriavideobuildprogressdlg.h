#pragma once

#include "core/encoding/buildresult.h"
#include "core/encoding/buildverdict.h"
#include "platform/messagewindow.h"
#include "platform/widgets/cdialog.h"

#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The encoding job's window: runs the job (core/encoding) over the picture
// and the audio while showing how far it got, lets the user cancel, and
// ends with the job's verdict. DoModal runs the whole job and gives one of
// the BUILD_ results; Create starts it as DoModal does, but leaves running
// the job to the event loop.
class CVidoriaVideoBuildProgressDlg : public CDialog, public MessageWindow
{
    Q_OBJECT

public:
    CVidoriaVideoBuildProgressDlg(const QString &picturePath, const QString &audioPath, double audioDuration,
                                  const QString &outputPath, QWidget *parent = nullptr);
    ~CVidoriaVideoBuildProgressDlg() override;

    LRESULT OnStartBuild(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolOutputLine(WPARAM wParam, LPARAM lParam);
    void OnCancelBuild();

    QPushButton *CancelButton() const { return cancelButton; }
    QProgressBar *ProgressBar() const { return progressBar; }
    QString PercentText() const;

signals:
    // Each time the percentage or end text changes.
    void percentTextChanged(const QString &text);
    // The job's outcome is known; the end text's pause, if any, follows.
    void buildDecided(int result);

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    int OnTemplateMissing() override;
    void closeEvent(QCloseEvent *event) override;
    // Escape stops the job like the close box; only the job ends the window.
    void reject() override;

private:
    void SetPercentText(const QString &text);
    void SetBarPos(int hundredths);
    // Keeps events flowing, unlike a sleep, so the window repaints and stays responsive.
    void Pause(int milliseconds);
    // Shows the verdict's end text or message and ends the window with its result.
    void EndBuild(const BuildVerdict &verdict);
    int ReportFailure(const BuildVerdict &verdict);

    QLabel *outputLabel = nullptr;
    QLabel *sizeLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *percentLabel = nullptr;
    QPushButton *cancelButton = nullptr;
    int sizeIndex; // of the preset, within the table
    QString picturePath;
    QString audioPath;
    double audioDuration;
    QString outputPath;

    int barMaximum = 0;
    // Characters an earlier run left in the runner's line buffer; they lead
    // this run's first line and are not this run's progress.
    size_t staleLineChars = 0;
};
