#pragma once
// The recent-instrument list of the "&Fichier" menu: up to six items, item 1
// the most recent. A caption is "&" + its number + " " + the file name; the
// path is compared exactly as written.
#include <string>
#include <vector>

class Reglages;

struct ElementRecent {
    std::string legende; // "&1 Defaut.zlm"
    std::string chemin;  // full path
};

class ListeRecents {
  public:
    static constexpr int Max = 6;
    ListeRecents(); // item 1 with the caption "&1" and no path

    int nombre() const { return static_cast<int>(items_.size()); }
    // Item k, 1-based.
    const ElementRecent &item(int k) const { return items_[static_cast<std::size_t>(k - 1)]; }
    void setItem(int k, ElementRecent e) { items_[static_cast<std::size_t>(k - 1)] = std::move(e); }

    // Puts `chemin` at the top: an item with exactly that path moves up, otherwise a
    // new item 1 is made and the sixth item drops out.
    void AjouteRecent(const std::string &chemin);
    // Moves item k to the top, renumbering the captions.
    void RecentEnTete(int k);

    // Section "Démarrage", keys "Fichier"n and "chemin"n.
    void lit(Reglages &r);
    void ecrit(Reglages &r) const;

  private:
    std::vector<ElementRecent> items_;
};

// "&" + n in place of the first two characters of a caption.
std::string renumerote(const std::string &legende, int n);

extern const char *const SectionDemarrage; // "Démarrage"
