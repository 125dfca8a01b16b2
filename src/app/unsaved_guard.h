#pragma once
// Which of the instrument, keyboard and bridge files hold changes not yet
// saved, and the question asked before such changes would be lost.
//
// A file is modified when the record a save would write now differs from the
// one the design gave right after its last load or save, so undoing back to
// the saved state clears the mark. The instrument's copies of the drawing
// configuration (element codes, rotations) are written but never read back: a
// preference, they do not count. The ".3d" file itself is not guarded.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class Dialogues;
class QObject;

enum FichierConception : int { FichierVielle = 0, FichierClavier = 1, FichierChevalets = 2 };

class GardeModifications {
  public:
    // The current design is what the files hold (after a load or at start-up).
    void memorise();
    void memorise(FichierConception f);
    // No saved state is known for `f` (its file is gone): it counts as modified.
    void oublie(FichierConception f);
    bool modifie(FichierConception f) const;
    bool modifie() const;

    // Before `fichiers` are replaced or the program ends: for each modified one,
    // "Le fichier … a été modifié. Enregistrer les modifications ?". "Enregistrer"
    // runs `enregistre` (the ordinary save, refusals and save-as included); false
    // when the user answers "Annuler" or a save fails or is cancelled.
    bool autorise(std::initializer_list<FichierConception> fichiers, Dialogues &dialogues,
                  const std::function<void(FichierConception)> &enregistre) const;

  private:
    std::array<std::vector<uint8_t>, 3> references_;
};

// The record bytes of one design file as a save would write them now (the
// instrument without its drawing-configuration copies).
std::vector<uint8_t> octetsConception(FichierConception f);

// The end of the user's session asks the same question: `autorise` says whether
// the session may end; it is cancelled otherwise.
void gardeFinDeSession(QObject *contexte, std::function<bool()> autorise);
