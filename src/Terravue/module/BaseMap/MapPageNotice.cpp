#include "MapPageNotice.h"

#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The width the floating panels take from the right of the map pane, as the
// map page keeps its own controls clear of them.
constexpr int kPanelsWidth = 320;
constexpr int kTextWidth = 380;

} // namespace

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
    m_text->setMaximumWidth(kTextWidth);

    m_retry = new QPushButton(tr("Try now"), this);
    m_retry->setObjectName(QStringLiteral("mapPageRetryButton"));

    // The program's camera list and preview float over the right of the
    // map pane: the notice keeps to the part they leave free. The text wraps
    // within a width of its own, between stretches, so that it is measured
    // for that width rather than cut short.
    auto *text = new QHBoxLayout;
    text->addStretch();
    text->addWidget(m_text, 1);
    text->addStretch();
    auto *button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(m_retry);
    button->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, kPanelsWidth + 24, 24);
    layout->addStretch();
    layout->addLayout(text);
    layout->addSpacing(12);
    layout->addLayout(button);
    layout->addStretch();

    connect(m_retry, &QPushButton::clicked, this, &MapPageNotice::retryRequested);
}
