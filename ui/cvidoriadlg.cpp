/*
 * Sets the main dialog's title and starting size, and DoModal runs it modally.
 */
#include "ui/cvidoriadlg.h"

CVidoriaDlg::CVidoriaDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vidoria"));
    resize(860, 600);
}

int CVidoriaDlg::DoModal()
{
    return exec();
}
