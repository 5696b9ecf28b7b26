/*
 * Keeps one pixmap and scales it to the widget's current size at each paint; a null one draws
 * nothing.
 */
#include "CameraPicLabel.h"

#include <QPainter>

CameraPicLabel::CameraPicLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CameraPicLabel::setPicture(QPixmap picture)
{
    m_picture = picture;
}

void CameraPicLabel::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), height()), m_picture);
}
