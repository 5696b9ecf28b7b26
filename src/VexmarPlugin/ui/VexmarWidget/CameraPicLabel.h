#pragma once

#include <QLabel>
#include <QPixmap>

// Shows the current camera's picture stretched over the whole label; paints
// neither text nor frame.
class CameraPicLabel : public QLabel
{
public:
    explicit CameraPicLabel(QWidget *parent = nullptr);

    // The caller repaints (update()).
    void setPicture(QPixmap picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
