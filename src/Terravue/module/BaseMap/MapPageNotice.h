#pragma once

// What the map pane shows while its page is away (lost and not loaded
// again yet): says so in words and offers to try loading it now.

#include <QFrame>

class QLabel;
class QPushButton;

class MapPageNotice : public QFrame
{
    Q_OBJECT
public:
    explicit MapPageNotice(QWidget *parent = nullptr);

    QPushButton *retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    QLabel *m_text = nullptr;
    QPushButton *m_retry = nullptr;
};
