// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The toolkit's floor for the window's start-up: the least that a Qt Widgets
// program shows, one form holding one label, built with the same compiler
// and options as the window. bench/window/startup-compare starts both.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    QWidget form;
    form.setWindowTitle(QStringLiteral("Minimal Qt form"));
    form.resize(570, 352);
    QLabel label(QStringLiteral("N\u00e9v"), &form);
    label.move(8, 8);
    form.show();
    return QApplication::exec();
}
