#pragma once
// Loading and saving the four design files. Each load validates the whole file
// first and then applies it to the design state, so a bad file leaves the open
// design exactly as it was; each save writes a temporary file and renames it
// over the old one. Results are the classic error numbers (0 = success).
#include <string>

enum ErreurFichier : int {
    Ok = 0,
    FichierIntrouvable = 53, // file not found
    FinDeFichier = 62,       // input past end of file (file too short)
    AccesFichier = 75,       // path or file access error (write failure, bad name)
    ValeurInvalide = 380,    // a stored value outside its range, not finite, ...
};

// Instrument file D.CheminVielle, re-rooted in D.CheminInitial.
int OuvrirVielle();
int EnregVielle(); // the refusal of "Defaut.zlm" is the caller's (it needs a dialog)
// Keyboard file D.CheminClavier, re-rooted in D.CheminInitial.
int OuvrirClavier();
int EnregClavier();
// Bridge file D.CheminChevalets, re-rooted in D.CheminInitial.
int ouvrirChevalets();
int EnregChevalets();
// Drawing configuration: a failed load applies nothing and reports nothing but its result.
int ChargeConfig(const std::string &path);
int EnregConfig(const std::string &path);

// A short French explanation of an error number, for messages.
std::string texteErreur(int code);
