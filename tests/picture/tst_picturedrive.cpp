/*
 * Runs the command-line driver named by the VIDORIA_DRIVE environment variable as a separate
 * process and checks the lines it prints. initTestCase makes the shared inputs once: a red picture
 * drawn by the image tool, a file with a picture's name that holds plain words, and a one-second
 * tone. commands swaps the SRC and NOTPIC placeholders in each row for those paths, runs drive,
 * and matches every printed line against one pattern. makeReadsTheCaptionAsCaptionDoes builds
 * whole videos and compares their decoded-stream MD5 values to show that make reads caption text
 * as caption does.
 */
#include "tests/encoding/encodingfixtures.h"
#include "tests/picture/picturefixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestPictureDrive : public QObject
{
    Q_OBJECT

    // Inputs every case reads: made once, never written by the driver.
    QTemporaryDir inputs;
    QString src;        // a red 300x200 picture
    QString notPicture; // a file named as a picture that holds words
    QString audio;      // a one-second tone

private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void makeReadsTheCaptionAsCaptionDoes_data();
    void makeReadsTheCaptionAsCaptionDoes();
};

namespace {

// Each run gets its own TMPDIR, so temporary pictures land in the test's directory and the test
// can check whether they survive. Standard output is split on LF with empty lines dropped. The
// wait is capped at 120 seconds, and exitCode is set to -1 when the process did not exit normally.
QStringList drive(const QStringList &args, const QString &tmp, int *exitCode = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("VIDORIA_DRIVE"), args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void TestPictureDrive::initTestCase()
{
    src = inputs.filePath(QStringLiteral("in.png"));
    // RunConvert takes the output path last, after the arguments that draw the picture.
    QVERIFY(RunConvert({"-size", "300x200", "xc:red", src}));
    notPicture = inputs.filePath(QStringLiteral("words.png"));
    QFile f(notPicture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("words");
    f.close();
    audio = MakeAudio(inputs.path(), QStringLiteral("tone.wav"), 1, 44100, 1);
    QVERIFY(!audio.isEmpty());
}

void TestPictureDrive::commands_data()
{
    QTest::addColumn<QStringList>("args");    // SRC stands for the fixture picture
    QTest::addColumn<QStringList>("pattern"); // one expression per printed line
    QTest::addColumn<bool>("kept");           // the files printed are still there

    // %1 takes the expected size; the captured group is the temporary picture's path, which is
    // later checked against kept.
    const QString pic = QStringLiteral("^picture: (/\\S*VD_Copy_Resized_\\S+\\.bmp) %1$");
    // Index 1 gives 854x480 and index 3 gives 426x240, the same sizes the canvases row lists for
    // those indexes.
    QTest::newRow("fit") << QStringList{"fit", "SRC", "1", "--background", "0000ff"} << QStringList{pic.arg("854x480")}
                         << false;
    QTest::newRow("fit kept") << QStringList{"fit", "SRC", "3", "--keep"} << QStringList{pic.arg("426x240")} << true;
    // An empty source path yields a blank canvas at the 1280x720 of index 0 instead of a fitted
    // copy.
    QTest::newRow("no picture") << QStringList{"fit", "", "0"}
                                << QStringList{"^picture: (/\\S*VD_Blank_0_\\S+\\.bmp) 1280x720$"} << false;
    // The text holds a percent sign and a typed backslash-n; the row only checks that a 640x360
    // copy is printed and then removed.
    QTest::newRow("caption") << QStringList{"caption", "SRC",         "2",           "--text", "100%\\nsecond",
                                            "--font",  "DejaVu-Sans", "--placement", "8",      "--shadow",
                                            "0",       "--color",     "ff0000"}
                             << QStringList{"^picture: (/\\S*VD_Copy_WithText_\\S+\\.bmp) 640x360$"} << false;
    QTest::newRow("not a picture")
        << QStringList{"fit", "NOTPIC", "2"}
        << QStringList{"^message: Vidoria \\| Could not create a Temp Image Bitmap here:\\\\n\\\\n   /\\S+"
                       "\\\\n\\\\nPossibly a bad source image file\\?\\\\n\\\\nOr an invalid Temp "
                       "directory\\? \\| ok$",
                       "^picture: none$"}
        << false;
    // Four canvas lines, one per index; --keep means each printed file must still exist.
    QTest::newRow("canvases") << QStringList{"canvases", "--keep"}
                              << QStringList{"^canvas: 0 (/\\S*VD_Blank_0_\\S+) 1280x720$",
                                             "^canvas: 1 (/\\S*VD_Blank_1_\\S+) 854x480$",
                                             "^canvas: 2 (/\\S*VD_Blank_2_\\S+) 640x360$",
                                             "^canvas: 3 (/\\S*VD_Blank_3_\\S+) 426x240$"}
                              << true;
}

void TestPictureDrive::commands()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, pattern);
    QFETCH(bool, kept);

    QTemporaryDir tmp;
    args.replaceInStrings(QRegularExpression(QStringLiteral("^SRC$")), src);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^NOTPIC$")), notPicture);

    // A wrong line count fails before any pattern is tried, so extra or missing output lines are
    // caught.
    const QStringList lines = drive(args, tmp.path());
    QCOMPARE(lines.size(), pattern.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = QRegularExpression(pattern[i]).match(lines[i]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
        // Only patterns with a capture group name a file whose existence is checked.
        if (m.lastCapturedIndex() >= 1)
            QCOMPARE(QFile::exists(m.captured(1)), kept);
    }
}

// As C++ literals these are a\\b with two backslashes, a\b with one, and a\\\\b with four. The
// first two must make identical videos, and the third must make a different one.
void TestPictureDrive::makeReadsTheCaptionAsCaptionDoes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("same");  // typed another way, the same caption
    QTest::addColumn<QString>("other"); // a caption that differs
    // make once kept "\\" as two backslashes where caption reads one.
    QTest::newRow("escaped backslash") << "a\\\\b"
                                       << "a\\b"
                                       << "a\\\\\\\\b";
}

void TestPictureDrive::makeReadsTheCaptionAsCaptionDoes()
{
    QFETCH(QString, typed);
    QFETCH(QString, same);
    QFETCH(QString, other);
    QTemporaryDir files; // the videos made
    QTemporaryDir tmp;
    // Yields the decoded-video MD5 only when the driver prints result: done, and an empty array
    // otherwise, which fails the startsWith checks below.
    auto make = [&](const QString &text, const QString &name) {
        const QString out = files.filePath(name);
        const QStringList lines =
            drive({"make", src, audio, "3", out, "--text", text, "--font", "DejaVu-Sans", "--size", "40"}, tmp.path());
        return lines.contains(QStringLiteral("result: done")) ? DecodedVideoMd5(out) : QByteArray();
    };
    const QByteArray typedMd5 = make(typed, "typed.mpg");
    QVERIFY(typedMd5.startsWith("MD5="));
    // Identical values mean the two spellings were read as the same caption.
    QCOMPARE(make(same, "same.mpg"), typedMd5);
    const QByteArray otherMd5 = make(other, "other.mpg");
    QVERIFY(otherMd5.startsWith("MD5="));
    QVERIFY(otherMd5 != typedMd5);

    // A value that does not parse is refused as caption refuses it.
    int exitCode = 0;
    // --size big does not parse, so make must exit non-zero and leave no output file behind.
    drive({"make", src, audio, "3", files.filePath("bad.mpg"), "--text", typed, "--size", "big"}, tmp.path(),
          &exitCode);
    QVERIFY(exitCode != 0);
    QVERIFY(!QFile::exists(files.filePath("bad.mpg")));
}

QTEST_GUILESS_MAIN(TestPictureDrive)
#include "tst_picturedrive.moc"
