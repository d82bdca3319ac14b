/*
 * Reads and sets the text a control shows according to its widget kind, with the window title for
 * any other widget. Each setter branch matches its getter, and plain-text edits give line ends as
 * \r\n when read and take them back as \n when set.
 */
#include "platform/widgets/windowtext.h"

#include "platform/messagewindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

QString GetWindowText(const QWidget *window)
{
    if (!window)
        return QString();
    if (const auto *edit = qobject_cast<const QLineEdit *>(window))
        return edit->text();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(window))
        return edit->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    if (const auto *button = qobject_cast<const QAbstractButton *>(window))
        return button->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(window))
        return combo->currentText();
    if (const auto *label = qobject_cast<const QLabel *>(window))
        return label->text();
    return window->windowTitle();
}

void SetWindowText(QWidget *window, const QString &text)
{
    if (!window)
        return;
    // A combo box that is not editable only moves to an item matching the text; when none matches
    // it keeps its current item.
    if (auto *edit = qobject_cast<QLineEdit *>(window))
        edit->setText(text);
    else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(window))
        multiLine->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    else if (auto *button = qobject_cast<QAbstractButton *>(window))
        button->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(window))
        combo->setCurrentText(text);
    else if (auto *label = qobject_cast<QLabel *>(window))
        label->setText(text);
    else
        window->setWindowTitle(text);
}

MessageWindow *ParentMessageWindow(const QWidget *control)
{
    // Only the direct parent is looked at; the result is null when there is none or it is no
    // MessageWindow.
    return control ? dynamic_cast<MessageWindow *>(control->parentWidget()) : nullptr;
}
