/*
 * Passes on only changes of visibility, with disabling counted as going out of view.
 */
#include "effects/Visiblity.h"

#include "stage/ClearZoneKey.h"

void Visiblity::OnDisable() {
    engine::Component::OnDisable();
    Tell(false);
}

void Visiblity::Tell(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (stage::ClearZoneKey* k = key.Get()) k->SetNowVisible(seen);
}
