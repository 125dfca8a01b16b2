#pragma once
// The modal questions the program asks: file dialogs, information messages and
// the folder request. The program talks only to this interface, so a test can
// script the answers; the Qt implementation shows the real dialogs.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

struct DemandeFichier {
    std::string filtre;           // "Vielle (*.zlm)|*.zlm": description, then the pattern
    std::string dossier;          // folder the dialog opens in
    std::string proposition;      // proposed file (a full path or a name)
    std::string titre = {};       // the dialog's title; the toolkit's own when empty
    std::string motifChoisi = {}; // the pattern of `filtre` selected at first ("*.dxf"); the first when empty
};

// The answers to "Le fichier … a été modifié. Enregistrer les modifications ?".
enum class ReponseModifications { Enregistrer, NePasEnregistrer, Annuler };

// The answers to the offer of a recovery copy left by a run that ended without
// saving: open it, delete it, or keep it for the next start.
enum class ReponseRecuperation { Recuperer, Ignorer, PlusTard };

class Dialogues {
  public:
    virtual ~Dialogues() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ouvrirFichier(const DemandeFichier &d) = 0;
    virtual std::optional<std::string> enregistrerFichier(const DemandeFichier &d) = 0;
    virtual void information(const std::string &message) = 0;
    // The folder request "Changement de répertoire par défaut": the chosen folder,
    // or nothing when the dialog is closed without confirming.
    virtual std::optional<std::string> nouveauChemin(const std::string &dossierPropose) = 0;
    // The question asked before unsaved changes would be lost; closing the box is "Annuler".
    virtual ReponseModifications questionModifications(const std::string &message) = 0;
    // "Récupérer", "Ignorer" or "Plus tard"; closing the box is "Plus tard".
    virtual ReponseRecuperation questionRecuperation(const std::string &message) = 0;
};

// Dialogs nobody answers, for the tools and benchmarks that start the window
// unattended: every request is cancelled, every message printed on stderr, and
// unsaved changes are let go (such a run edits nothing worth keeping).
class DialoguesMuets : public Dialogues {
  public:
    std::optional<std::string> ouvrirFichier(const DemandeFichier &) override { return std::nullopt; }
    std::optional<std::string> enregistrerFichier(const DemandeFichier &) override { return std::nullopt; }
    void information(const std::string &m) override { std::fprintf(stderr, "message: %s\n", m.c_str()); }
    std::optional<std::string> nouveauChemin(const std::string &) override { return std::nullopt; }
    ReponseModifications questionModifications(const std::string &) override {
        return ReponseModifications::NePasEnregistrer;
    }
    // A recovery copy is the user's work: an unattended run leaves it for later.
    ReponseRecuperation questionRecuperation(const std::string &) override { return ReponseRecuperation::PlusTard; }
};

// The real dialogs, parented to `parent` (a QWidget*, kept opaque here).
std::unique_ptr<Dialogues> dialoguesQt(void *parent = nullptr);
