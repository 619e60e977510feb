#pragma once
// A condition record the catalogues' format reserves; it has no fields yet and nothing reads it.
#include "studio/common/JsonFields.h"

class UnlockCondition {
public:
    void Fields(Kelu::Common::JsonFields&) {}
};
