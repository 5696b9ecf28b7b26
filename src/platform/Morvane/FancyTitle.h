#pragma once

#include <QLabel>

namespace korrin {

class FancyTitle : public QLabel
{
    Q_OBJECT
public:
    explicit FancyTitle(QWidget *parent = nullptr);
    ~FancyTitle() override;
};

} // namespace korrin
