/*
 * Static helpers that print debug lines and empty a layout, nested layouts included.
 */
#include "ShareTools.h"

#include <QDebug>
#include <QLayout>
#include <QWidget>

void ShareTools::debugMessage(const QString &text)
{
    qDebug().noquote() << text;
}

void ShareTools::clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        if (QLayout *child = item->layout())
            clearLayout(child);
        // A nested layout is its own item, so this deletes it too.
        delete item;
    }
}
