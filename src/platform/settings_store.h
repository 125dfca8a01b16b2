#pragma once
// The per-user settings store: text values by section and key. Keys are matched
// without regard to letter case, even where the underlying store is
// case-sensitive, and every key is kept under one spelling (the caller's).
#include <memory>
#include <string>

class Reglages {
  public:
    virtual ~Reglages() = default;
    // A missing key reads as empty text.
    virtual std::string lit(const std::string &section, const std::string &cle) = 0;
    // Writes the key under this spelling; any other spelling of it is removed.
    virtual void ecrit(const std::string &section, const std::string &cle, const std::string &valeur) = 0;
    // Pushes pending writes to the backing store.
    virtual void synchronise() {}
};

// The user's own store: application "ZELMARO" in the platform's per-user area.
std::unique_ptr<Reglages> reglagesUtilisateur();
// A store in an INI file of its own (tests, tools): never the user's settings.
std::unique_ptr<Reglages> reglagesFichier(const std::string &cheminIni);
