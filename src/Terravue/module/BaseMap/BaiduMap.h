#pragma once

// The Baidu map page ("MapHtml/BaiduMap.html"), published to the page as "BaiduMap".

#include "WebMap.h"

class BaiduMap : public WebMap
{
    Q_OBJECT
public:
    explicit BaiduMap(QWidget *parent = nullptr);
    ~BaiduMap() override;

protected:
    QString providerCode() const override;
    QString searchFunction() const override;
    float metersPerPixelAt(int zoom) const override;
    void sendMapInfo(const QStringList &arguments) override;
    void closeEvent(QCloseEvent *event) override;
};
