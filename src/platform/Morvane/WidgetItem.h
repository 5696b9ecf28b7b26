#pragma once

#include <QWidget>

namespace korrin {

class WidgetItem : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetItem(QWidget *parent = nullptr);
    ~WidgetItem() override;
};

} // namespace korrin
