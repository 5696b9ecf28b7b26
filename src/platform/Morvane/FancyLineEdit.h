#pragma once

#include <QLineEdit>

namespace korrin {

class FancyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FancyLineEdit(QWidget *parent = nullptr);
    ~FancyLineEdit() override;
};

} // namespace korrin
