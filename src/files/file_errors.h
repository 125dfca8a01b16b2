#pragma once
// The results of the design file loads, saves and checks: the classic error
// numbers, 0 for success.
enum ErreurFichier : int {
    Ok = 0,
    FichierIntrouvable = 53, // file not found
    FinDeFichier = 62,       // input past end of file (file too short)
    LongueurFichier = 59,    // the file is longer than its format
    AccesFichier = 75,       // path or file access error (write failure, bad name)
    ValeurInvalide = 380,    // a stored value outside its range, not finite, ...
};
