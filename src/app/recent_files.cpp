/*
 * Keeps the recent-file list, at most `Max` items, with each caption's number following its
 * position as items move. The list is never empty: the constructor and `lit` both leave item 1 in
 * place. It is read from and written to the settings as one caption key and one path key per item.
 */
#include "app/recent_files.h"
#include "platform/settings_store.h"
#include "state/helpers.h"

const char *const SectionDemarrage = "D\xC3\xA9marrage";

// Example: ("&3 a.zlm", 1) gives "&1 a.zlm". A caption of two characters or fewer becomes just "&"
// + n.
std::string renumerote(const std::string &legende, int n) {
    return "&" + std::to_string(n) + (legende.size() > 2 ? legende.substr(2) : std::string());
}

ListeRecents::ListeRecents() { items_.push_back({"&1", ""}); }

// A path already listed keeps its caption and only moves up. When the list is full, n = Max - 1,
// so shifting down from item 6 drops the old item 6.
void ListeRecents::AjouteRecent(const std::string &chemin) {
    for (int k = 1; k <= nombre(); ++k) {
        if (item(k).chemin == chemin) {
            RecentEnTete(k);
            return;
        }
    }
    int n = nombre();
    if (n < Max) items_.push_back({});
    else n = Max - 1;
    for (int i = n + 1; i >= 2; --i) setItem(i, {renumerote(item(i - 1).legende, i), item(i - 1).chemin});
    setItem(1, {"&1 " + NomFichier(chemin), chemin});
}

void ListeRecents::RecentEnTete(int k) {
    if (k < 1 || k > nombre()) return;
    const ElementRecent garde = item(k);
    for (int i = k; i >= 2; --i) setItem(i, {renumerote(item(i - 1).legende, i), item(i - 1).chemin});
    setItem(1, {renumerote(garde.legende, 1), garde.chemin});
}

// Slot 0 always holds item 1, which stays "&1" with no path if its stored caption is empty. Later
// items are renumbered by position, so gaps close: an empty "Fichier2" followed by "&3 b" gives
// "&2 b".
void ListeRecents::lit(Reglages &r) {
    items_.clear();
    items_.push_back({"&1", ""});
    for (int i = 1; i <= Max; ++i) {
        const std::string legende = r.lit(SectionDemarrage, "Fichier" + std::to_string(i));
        const std::string chemin = r.lit(SectionDemarrage, "chemin" + std::to_string(i));
        if (legende.empty()) continue; // an empty caption leaves the item out
        if (i == 1) items_[0] = {legende, chemin};
        else items_.push_back({renumerote(legende, nombre() + 1), chemin});
    }
}

// Writes only the items present.
void ListeRecents::ecrit(Reglages &r) const {
    for (int i = 1; i <= nombre(); ++i) {
        r.ecrit(SectionDemarrage, "Fichier" + std::to_string(i), item(i).legende);
        r.ecrit(SectionDemarrage, "chemin" + std::to_string(i), item(i).chemin);
    }
    r.synchronise();
}
