#include "MapPageNotice.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MapPageNotice::MapPageNotice(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("mapPageNotice"));
    // Opaque: the view under it shows an empty or broken page.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);

    m_text = new QLabel(tr("The map is not loaded. It is being loaded again; "
                           "the camera positions last known are kept meanwhile."),
                        this);
    m_text->setObjectName(QStringLiteral("mapPageNoticeText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMaximumWidth(420);

    m_retry = new QPushButton(tr("Try now"), this);
    m_retry->setObjectName(QStringLiteral("mapPageRetryButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(m_retry, &QPushButton::clicked, this, &MapPageNotice::retryRequested);
}
