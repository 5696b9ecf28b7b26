#pragma once

#include <QWidget>

#include "MapInformationStruct.h"

namespace Ui {
class ProductSelectWidget;
}

namespace korrin {
class FancyLineEdit;
class ToolButton;
}

// The product page: the input panel on the left, and the side view and the
// map as pages on the right, switched by the "Install View" and
// "Planing Map" buttons that float over the pages' top left.
class ProductSelectWidget : public QWidget
{
    Q_OBJECT
public:
    // What currentPageType() reports.
    enum PageType { InstallViewPageType = 1, MapPageType = 2 };

    explicit ProductSelectWidget(QWidget *parent = nullptr);
    ~ProductSelectWidget() override;

    void addToLeftArea(QWidget *widget);
    void addToInstallViewPage(QWidget *widget);
    void addToMapPage(QWidget *widget);

    // The page buttons' strip, in this widget's coordinates: the floating
    // panels keep clear of it.
    QRect pageButtonsGeometry() const;

    // The page buttons, left to right (hidden ones included).
    QList<QWidget *> pageButtons() const;

    // 2 while the map page shows, otherwise 1.
    int currentPageType() const;

signals:
    void signalMapTypeChanged(MapTypeSwitch type);
    void signalSearchBtnClicked(QString address);

public slots:
    void onInstallViewBtnClicked();
    void onMapBtnClicked();

private:
    void initUi();
    void initConnection();

    Ui::ProductSelectWidget *ui = nullptr;
    korrin::ToolButton *m_installViewBtn = nullptr;
    korrin::ToolButton *m_imagePreviewBtn = nullptr;
    korrin::ToolButton *m_mapBtn = nullptr;
    korrin::ToolButton *m_baiduSwitchBtn = nullptr;
    korrin::ToolButton *m_googleSwitchBtn = nullptr;
    QWidget *m_pageBtnWidget = nullptr;
    korrin::FancyLineEdit *m_searchEdit = nullptr;
};
