/*
 * Decides whether the current test case may mount file systems. When it is not run as root, the
 * same case is run again in a child of this test program under unshare, and the child's test log
 * gives the case its verdict.
 */
#include "tests/support/privatemounts.h"

#include "tests/encoding/encodingfixtures.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace {

// unshare --map-root-user makes the user who runs it root in the new user
// namespace, and --mount gives it mounts that no one else sees.
const QStringList kPrivateNamespace = {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                       QStringLiteral("--mount"), QStringLiteral("--")};

} // namespace

bool MountsAllowedHere(const char *file, int line)
{
    // An effective user id of 0 mounts directly.
    if (::geteuid() == 0)
        return true;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    QByteArray output;
    // Running true under the same options shows whether this machine allows the namespace at all.
    if (unshare.isEmpty()
        || RunProgram(unshare, kPrivateNamespace + QStringList{QStringLiteral("true")}, &output) != 0) {
        QTest::qSkip("mounting a small tmpfs needs root or a private user namespace (unshare), "
                     "which this machine does not allow",
                     file, line);
        return false;
    }
    // QtTest runs only the named function, with ":tag" for a data row, such as "fillsDisk:small".
    QString selected = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (!tag.isEmpty())
        selected += u':' + tag;
    const int status = RunProgram(
        unshare, kPrivateNamespace + QStringList{QCoreApplication::applicationFilePath(), selected}, &output);
    // It matches QtTest's result lines, such as "PASS   : TestX::fillsDisk(small)"; a function
    // with no data prints "()".
    const QByteArray thisCase = QByteArray("::") + QTest::currentTestFunction() + '(' + QTest::currentDataTag() + ')';
    bool passed = false;
    bool skipped = false;
    for (const QByteArray &reported : output.split('\n')) {
        if (reported.contains(thisCase)) {
            passed = passed || reported.startsWith("PASS   : ");
            skipped = skipped || reported.startsWith("SKIP   : ");
        }
    }
    const QByteArray report = "run in a private user and mount namespace:\n" + output;
    // A skip in the child wins; a nonzero exit or no PASS line for this case fails it, with the
    // child's whole output as the report.
    if (skipped)
        QTest::qSkip(report.constData(), file, line);
    else if (status != 0 || !passed)
        QTest::qFail(report.constData(), file, line);
    return false;
}
