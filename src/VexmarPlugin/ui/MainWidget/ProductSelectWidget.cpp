/*
 * Builds a form with a stack of pages and lays checkable buttons over it. The constructor sets up
 * the form, then creates and places the floating controls, then connects them; each step needs the
 * one before. Content widgets are handed in from outside and put into the form's layouts, while
 * the two click slots choose the page that currentPageType() reports.
 */
#include "ProductSelectWidget.h"
#include "ui_ProductSelectWidget.h"

#include "FancyLineEdit.h"
#include "TestedConnect.h"
#include "ToolButton.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPixmap>

namespace {
constexpr int PageButtonWidth = 110;
constexpr int ButtonHeight = 30;
constexpr int StripX = 307;
constexpr int StripY = 10;
constexpr int SwitchButtonX = 327;
constexpr int SearchEditWidth = 240;

// These are positions in the form's stackedWidget, so they must match the order of its pages.
enum PageIndex { InstallViewPage = 0, ImagePreviewPage = 1, MapPage = 2 };

// Measured at run time because translated captions differ in length.
int textWidth(const QWidget *widget, const QString &text)
{
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

// The object name is what style sheets and findChild() go by, so renaming one can break a match.
korrin::ToolButton *makeButton(QWidget *parent, const char *objectName, const QString &text)
{
    auto *button = new korrin::ToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    return button;
}
} // namespace

ProductSelectWidget::ProductSelectWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ProductSelectWidget)
{
    ui->setupUi(this);
    initUi();
    initConnection();
}

ProductSelectWidget::~ProductSelectWidget()
{
    // Frees only the form's pointer holder; the widgets are children of this one and Qt deletes
    // them.
    delete ui;
}

void ProductSelectWidget::initUi()
{
    // Created after setupUi(), so these siblings stack above the form's widgets and float over the
    // pages.
    m_installViewBtn = makeButton(this, "InstallViewBtn", tr("Install View"));
    m_imagePreviewBtn = makeButton(this, "ImagePreviewBtn", tr("Image View"));
    m_mapBtn = makeButton(this, "MapBtn", tr("Planing Map"));

    m_pageBtnWidget = new QWidget(this);
    auto *stripLayout = new QHBoxLayout(m_pageBtnWidget);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    // The layout makes the buttons children of the strip, so they move with it.
    stripLayout->addWidget(m_installViewBtn);
    stripLayout->addWidget(m_imagePreviewBtn);
    stripLayout->addWidget(m_mapBtn);

    m_installViewBtn->setFixedSize(PageButtonWidth, ButtonHeight);
    m_mapBtn->setFixedSize(PageButtonWidth, ButtonHeight);
    m_imagePreviewBtn->setFixedSize(textWidth(m_imagePreviewBtn, m_imagePreviewBtn->text()) + 30,
                                    ButtonHeight);
    // A hidden widget takes no room in the layout, so the other two buttons sit side by side.
    m_imagePreviewBtn->hide();

    // A QButtonGroup is exclusive by default: checking one button unchecks the others.
    auto *pageGroup = new QButtonGroup(this);
    for (korrin::ToolButton *button : {m_installViewBtn, m_imagePreviewBtn, m_mapBtn}) {
        button->setCheckable(true);
        pageGroup->addButton(button);
    }
    m_installViewBtn->setChecked(true);
    ui->stackedWidget->setCurrentIndex(InstallViewPage);

    m_baiduSwitchBtn = makeButton(this, "m_baiduSwitchBtn", tr("Baidu Map"));
    m_googleSwitchBtn = makeButton(this, "m_googleSwitchBtn", tr("Google Map"));
    auto *switchGroup = new QButtonGroup(this);
    for (korrin::ToolButton *button : {m_baiduSwitchBtn, m_googleSwitchBtn}) {
        button->setFixedSize(textWidth(button, button->text()) + 15, ButtonHeight);
        button->setCheckable(true);
        switchGroup->addButton(button);
    }
    m_baiduSwitchBtn->setChecked(true);

    m_searchEdit = new korrin::FancyLineEdit(this);
    m_searchEdit->setFixedWidth(SearchEditWidth);
    m_searchEdit->setFixedHeight(ButtonHeight);
    m_searchEdit->SetButtonVisible(true);
    m_searchEdit->SetButtonPixmap(QPixmap(
        QStringLiteral(":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/Map/search.png")));

    // The hidden image button is left out: 110 + 110 gives a strip 220 wide. Showing that button
    // would need a wider strip.
    const int pageButtonsWidth = m_installViewBtn->width() + m_mapBtn->width();
    m_pageBtnWidget->setFixedSize(pageButtonsWidth, ButtonHeight);
    m_pageBtnWidget->move(StripX, StripY);
    // 220 + 327 puts the first switch button at x 547, 20 pixels right of the strip, which ends at
    // 307 + 220 = 527. The second follows it without a gap.
    m_baiduSwitchBtn->move(pageButtonsWidth + SwitchButtonX, StripY);
    m_googleSwitchBtn->move(pageButtonsWidth + m_baiduSwitchBtn->width() + SwitchButtonX, StripY);

    m_baiduSwitchBtn->hide();
    m_googleSwitchBtn->hide();
    m_searchEdit->hide();
}

void ProductSelectWidget::initConnection()
{
    VX_CONNECT(m_installViewBtn, SIGNAL(clicked()), this, SLOT(onInstallViewBtnClicked()));
    VX_CONNECT(m_mapBtn, SIGNAL(clicked()), this, SLOT(onMapBtnClicked()));
}

void ProductSelectWidget::addToLeftArea(QWidget *widget)
{
    // Null is ignored. Adding to the layout also gives the widget a parent inside this form, which
    // then owns it.
    if (widget)
        ui->m_leftLayout->addWidget(widget);
}

void ProductSelectWidget::addToInstallViewPage(QWidget *widget)
{
    if (widget)
        ui->stallViewLayout->addWidget(widget);
}

void ProductSelectWidget::addToMapPage(QWidget *widget)
{
    if (widget)
        ui->mapLayout->addWidget(widget);
}

QRect ProductSelectWidget::pageButtonsGeometry() const
{
    return m_pageBtnWidget->geometry();
}

QList<QWidget *> ProductSelectWidget::pageButtons() const
{
    return {m_installViewBtn, m_imagePreviewBtn, m_mapBtn};
}

int ProductSelectWidget::currentPageType() const
{
    // The page index is mapped, not passed on: an index other than the map's reports 1.
    return ui->stackedWidget->currentIndex() == MapPage ? MapPageType : InstallViewPageType;
}

void ProductSelectWidget::onInstallViewBtnClicked()
{
    ui->stackedWidget->setCurrentIndex(InstallViewPage);
    // Keeps button and page in step when the slot is called from code and not by a click.
    m_installViewBtn->setChecked(true);
    m_baiduSwitchBtn->hide();
    m_googleSwitchBtn->hide();
    m_searchEdit->hide();
}

void ProductSelectWidget::onMapBtnClicked()
{
    ui->stackedWidget->setCurrentIndex(MapPage);
    m_mapBtn->setChecked(true);
}
