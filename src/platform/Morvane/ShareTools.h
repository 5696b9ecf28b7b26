#pragma once

#include <QString>

class QLayout;

class ShareTools
{
public:
    // Writes one debug line.
    static void debugMessage(const QString &text);
    // Removes every item of the layout and deletes the widgets it held.
    static void clearLayout(QLayout *layout);
};
