#include "platform/widgets/dialogtemplate.h"

#include "platform/widgets/elidedlabel.h"
#include "platform/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

namespace {

const char kControlIdProperty[] = "vidoriaDlgCtrlID";

// Function-local so templates registered from static objects of other
// libraries never meet an unconstructed table.
QHash<int, DialogTemplate> &templateTable()
{
    static QHash<int, DialogTemplate> table;
    return table;
}

QWidget *makeButton(const DialogItemTemplate &item, QWidget *parent)
{
    switch (item.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX: return new QCheckBox(item.text, parent);
    case BS_AUTORADIOBUTTON: return new QRadioButton(item.text, parent);
    case BS_GROUPBOX: {
        // A frame drawn around controls made before it: clicks go through it
        // to them, as a system group box lets them.
        auto *group = new QGroupBox(item.text, parent);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    default: {
        auto *button = new QPushButton(item.text, parent);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        // Enter presses the push button that has the focus; elsewhere the
        // dialog's default one.
        button->setAutoDefault(true);
        return button;
    }
    }
}

QWidget *makeStatic(const DialogItemTemplate &item, QWidget *parent)
{
    QLabel *label;
    if (item.style & SS_PATHELLIPSIS)
        label = new ElidedLabel(Qt::ElideMiddle, parent);
    else if (item.style & SS_ENDELLIPSIS)
        label = new ElidedLabel(Qt::ElideRight, parent);
    else
        label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(item.text);
    Qt::Alignment horizontal = Qt::AlignLeft;
    switch (item.style & SS_TYPEMASK) {
    case SS_CENTER: horizontal = Qt::AlignHCenter; break;
    case SS_RIGHT: horizontal = Qt::AlignRight; break;
    }
    label->setAlignment(horizontal | ((item.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(!(item.style & (SS_PATHELLIPSIS | SS_ENDELLIPSIS)) && (item.style & SS_TYPEMASK) <= SS_RIGHT);
    return label;
}

QWidget *makeEdit(const DialogItemTemplate &item, QWidget *parent)
{
    if (item.style & ES_MULTILINE) {
        auto *edit = new QPlainTextEdit(item.text, parent);
        edit->setReadOnly(item.style & ES_READONLY);
        return edit;
    }
    auto *edit = new QLineEdit(item.text, parent);
    edit->setReadOnly(item.style & ES_READONLY);
    if (item.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    if (item.style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (item.style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QWidget *makeControl(const DialogItemTemplate &item, QWidget *parent)
{
    const QString kind = item.className.toLower();
    if (kind == QLatin1String("button"))
        return makeButton(item, parent);
    if (kind == QLatin1String("static"))
        return makeStatic(item, parent);
    if (kind == QLatin1String("edit"))
        return makeEdit(item, parent);
    if (kind == QLatin1String("combobox")) {
        auto *combo = new QComboBox(parent);
        combo->setEditable((item.style & CBS_TYPEMASK) == CBS_DROPDOWN);
        return combo;
    }
    if (kind == QLatin1String("listbox"))
        return new QListWidget(parent);
    if (kind == QLatin1String("msctls_progress32")) {
        auto *bar = new QProgressBar(parent);
        // The common control's default range; callers widen it to 32 bits.
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    // A class the builder does not know still holds its place and id, so
    // lookups and the layout walk stay in step with the template.
    return new QWidget(parent);
}

} // namespace

const DialogTemplate *FindDialogTemplate(int id)
{
    const auto &table = templateTable();
    const auto it = table.constFind(id);
    return it == table.constEnd() ? nullptr : &it.value();
}

void RegisterDialogTemplate(const DialogTemplate &dialogTemplate)
{
    templateTable().insert(dialogTemplate.id, dialogTemplate);
}

void BuildDialogFromTemplate(QWidget *dialog, const DialogTemplate &dialogTemplate, const DialogControlMaker &makeOwn)
{
    dialog->setWindowTitle(dialogTemplate.caption);
    if (dialog->isWindow() && !(dialogTemplate.style & WS_SYSMENU)) {
        // Without a system menu there is no close box; Qt drops a button only
        // when the window asks for its title bar item by item.
        Qt::WindowFlags flags = dialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
        dialog->setWindowFlags(flags);
    }
    // A dialog opens centred: in the work area of its owner's screen when its
    // template says DS_CENTER, else over its owner.
    if (dialog->isWindow() && (dialogTemplate.style & WS_POPUP) && (dialogTemplate.style & WS_CAPTION))
        SetDefaultFramePlacement(dialog, (dialogTemplate.style & DS_CENTER) ? CentredInWorkArea : CentredOverOwner);
    for (const DialogItemTemplate &item : dialogTemplate.items) {
        QWidget *control = makeOwn ? makeOwn(item, dialog) : nullptr;
        if (!control)
            control = makeControl(item, dialog);
        SetDlgCtrlID(control, item.id);
        control->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : control->focusPolicy());
        control->setEnabled(!(item.style & WS_DISABLED));
        control->setVisible(item.visible);
    }
}

QList<QWidget *> DialogChildControls(QWidget *dialog)
{
    QList<QWidget *> controls;
    if (!dialog)
        return controls;
    for (QObject *child : dialog->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            controls.append(widget);
    }
    return controls;
}

QWidget *GetDlgItem(QWidget *dialog, int id)
{
    for (QWidget *control : DialogChildControls(dialog)) {
        if (GetDlgCtrlID(control) == id)
            return control;
    }
    return nullptr;
}

int GetDlgCtrlID(const QWidget *control)
{
    if (!control)
        return 0;
    return control->property(kControlIdProperty).toInt();
}

void SetDlgCtrlID(QWidget *control, int id)
{
    control->setProperty(kControlIdProperty, id);
}
