#pragma once

#include "dialogfont.h"
#include "messagewindow.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// Results of DoModal.
constexpr int BUILD_DONE = 1;
constexpr int BUILD_CANCELED = 2;
constexpr int BUILD_PERMISSION_DENIED = 3;
// The encoder could not be started, failed, or left no readable video; the
// user has been told why and no output file is left.
constexpr int BUILD_FAILED = 4;

constexpr int IDD_BUILD_PROGRESS = 206;
constexpr int IDC_BUILD_CANCEL = 2000;
constexpr int IDC_BUILD_OUTPUT = 2001;
constexpr int IDC_BUILD_SIZE = 2002;
constexpr int IDC_BUILD_PROGRESS = 2003;
constexpr int IDC_BUILD_PERCENT = 2004;

// The encoding job: runs the encoder over the picture and the audio while
// showing how far it got, and lets the user cancel.
class CVidoriaVideoBuildProgressDlg : public QDialog, public MessageWindow
{
    Q_OBJECT

public:
    CVidoriaVideoBuildProgressDlg(const QString &picturePath, const QString &audioPath, double audioDuration,
                                  const QString &outputPath, QWidget *parent = nullptr);
    ~CVidoriaVideoBuildProgressDlg() override;

    // Runs the whole job; one of the BUILD_ results.
    int DoModal();
    // Makes the window from its template and starts it as DoModal does, but
    // leaves running the job to the event loop; false when the template is
    // missing.
    bool Create();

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
    void DoDataExchange();
    BOOL OnInitDialog();
    void closeEvent(QCloseEvent *event) override;
    // Escape stops the job like the close box; only the job ends the window.
    void reject() override;

private:
    void SetPercentText(const QString &text);
    void SetBarPos(int hundredths);
    // Keeps events flowing, unlike a sleep, so the window repaints and stays responsive.
    void Pause(int milliseconds);
    int FinishFailed(const QString &what, const QByteArray &output);
    void DeletePartialOutput();

    DialogFontState fontState;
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
    // What stood at outputPath before the run, so only what the run wrote is removed.
    bool outputRecorded = false;
    bool outputExisted = false;
    qint64 outputSizeBefore = 0;
    qint64 outputTimeBefore = 0;
};
