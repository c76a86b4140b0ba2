#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

namespace pvx {

struct TenyallasResult;

// The field-by-field view of a facts result, full under the main document's result or compact in
// an added document's card, as TenyallasDetail lays it out: labels, list sections with their
// bullets and overflow line, and in the compact form the counts row. Items are stacked 8 px
// apart. The view shows one result; the caller makes a new one when the result changes.
class TenyallasDetailView : public QWidget
{
    Q_OBJECT

public:
    TenyallasDetailView(const TenyallasResult &result, bool showAll, AppLanguage language, QWidget *parent = nullptr);
};

}  // namespace pvx
