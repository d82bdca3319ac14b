#pragma once

#include "core/encoding/buildresult.h"
#include "platform/widgets/dialogfont.h"
#include "platform/messagewindow.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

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
