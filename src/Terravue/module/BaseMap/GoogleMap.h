#pragma once

// The Google map page ("MapHtml/GoogleMap.html"), published to the page as "GoogleMap".

#include "WebMap.h"

class GoogleMap : public WebMap
{
    Q_OBJECT
public:
    explicit GoogleMap(QWidget *parent = nullptr);
    ~GoogleMap() override;

protected:
    QString providerCode() const override;
    QString searchFunction() const override;
    float metersPerPixelAt(int zoom) const override;
    void sendMapInfo(const QStringList &arguments) override;
};
