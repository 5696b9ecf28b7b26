#pragma once

#include <QHBoxLayout>

namespace korrin {

// A horizontal layout without margins or spacing.
class HBoxLayout : public QHBoxLayout
{
    Q_OBJECT
public:
    explicit HBoxLayout(QWidget *parent = nullptr);
    ~HBoxLayout() override;
};

} // namespace korrin
