#include "FancyTitle.h"

namespace korrin {

FancyTitle::FancyTitle(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

FancyTitle::~FancyTitle() = default;

} // namespace korrin
