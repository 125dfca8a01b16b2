/*
 * Reads and writes whole files through POSIX calls and turns errno values into the small set of
 * causes the interface can put into words. lisFichierRegulier checks that a path is a regular file
 * both before and after opening it, caps its size, and reads with one spare byte so it can see a
 * file that grew. ecritAtomique writes the new content to a uniquely named hidden file beside the
 * target, copies the target's permission bits onto it, syncs it and renames it over the target, so
 * readers see either the old content or the new one. estFichierTemporaire recognises those hidden
 * files by the shared marker.
 */
#include "files/atomic_write.h"
#include "state/textes.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both ecritAtomique, which puts this marker into every temporary name, and estFichierTemporaire,
// which looks for it, use this text, so the two always agree.
const char *const MarqueTemporaire = ".tmp-zelmaro-";

// Keeps the raw number in erreurSysteme. Any value not listed here, such as EIO, becomes Systeme,
// and texteCause then words it with that number.
ResultatFichier depuisErrno(int e) {
    ResultatFichier r;
    r.erreurSysteme = e;
    switch (e) {
    case ENOENT:
        r.cause = CauseFichier::Introuvable;
        break;
    case ENOTDIR:
        r.cause = CauseFichier::PasUnDossier;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        r.cause = CauseFichier::AccesRefuse;
        break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        r.cause = CauseFichier::DisquePlein;
        break;
    case ENAMETOOLONG:
        r.cause = CauseFichier::NomInvalide;
        break;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        r.cause = CauseFichier::PasUnFichier;
        break;
    default:
        r.cause = CauseFichier::Systeme;
        break;
    }
    return r;
}

// A result that carries only a cause, for refusals decided here rather than by a failed system
// call.
ResultatFichier cause(CauseFichier c) {
    ResultatFichier r;
    r.cause = c;
    return r;
}

// For a path ending in '/', such as "a/b/", this is empty, and both public callers refuse it as
// NomInvalide.
std::string nomDe(const std::string &chemin) {
    const auto sep = chemin.find_last_of('/');
    return sep == std::string::npos ? chemin : chemin.substr(sep + 1);
}

// "f" gives ".", "/f" gives "/", and "a/b/f" gives "a/b".
std::string dossierDe(const std::string &chemin) {
    const auto sep = chemin.find_last_of('/');
    if (sep == std::string::npos) return ".";
    return sep == 0 ? "/" : chemin.substr(0, sep);
}

// write may store fewer bytes than asked, so the loop advances by what was written. An interrupted
// call is retried; any other failure leaves errno in erreur. n = 0 succeeds without writing.
bool ecritTout(int fd, const uint8_t *p, std::size_t n, int &erreur) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            erreur = errno;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

ResultatFichier lisFichierRegulier(const std::string &chemin, std::size_t tailleMax,
                                   std::vector<uint8_t> &out) {
    if (nomDe(chemin).empty()) return cause(CauseFichier::NomInvalide);
    // Looked at before it is opened: opening some devices has effects of its own.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return depuisErrno(errno);
    if (!S_ISREG(st.st_mode)) return cause(CauseFichier::PasUnFichier);
    // Non-blocking, so that a FIFO put there since is not waited on either.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return depuisErrno(errno);
    ResultatFichier r;
    // The descriptor is checked again because the path may have been replaced by something else
    // between stat and open.
    if (::fstat(fd, &st) != 0)
        r = depuisErrno(errno);
    else if (!S_ISREG(st.st_mode))
        r = cause(CauseFichier::PasUnFichier);
    else if (static_cast<unsigned long long>(st.st_size) > tailleMax)
        r = cause(CauseFichier::TropGrand);
    if (!r.ok()) {
        ::close(fd);
        return r;
    }
    out.assign(static_cast<std::size_t>(st.st_size), 0);
    std::size_t lu = 0;
    // One byte more than expected is room to see a file that grew meanwhile.
    out.resize(out.size() + 1);
    // Reads until the buffer, sized st_size + 1, is full or read returns 0. For example, st_size
    // 10 gives 11 bytes of room: a file that grew stops the loop at lu = 11, while one that shrank
    // to 8 ends at lu = 8, and the caller has to notice the short content.
    for (;;) {
        if (lu == out.size()) break;
        const ssize_t n = ::read(fd, out.data() + lu, out.size() - lu);
        if (n < 0) {
            if (errno == EINTR) continue;
            r = depuisErrno(errno);
            break;
        }
        if (n == 0) break;
        lu += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!r.ok()) return r;
    // Growth past the cap after fstat still ends in TropGrand.
    if (lu > tailleMax) return cause(CauseFichier::TropGrand);
    out.resize(lu);
    return r;
}

// Names ".", ".." and the empty name are refused. An existing target must be a regular file with
// at least one write bit set, and its mode bits are copied. A new file gets 0644 through fchmod,
// which does not apply the umask.
ResultatFichier ecritAtomique(const std::string &chemin, const void *data, std::size_t n) {
    const std::string nom = nomDe(chemin);
    if (nom.empty() || nom == "." || nom == "..") return cause(CauseFichier::NomInvalide);
    mode_t droits = 0644;
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return cause(CauseFichier::PasUnFichier);
        // The rename would replace it all the same: a read-only file is the user's "no".
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return cause(CauseFichier::LectureSeule);
        droits = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return depuisErrno(errno);
    }

    // The process id plus a counter shared by all calls keeps temporary names distinct across
    // processes and across this process's threads, so O_EXCL does not fail on a name that is
    // already in use.
    static std::atomic<unsigned long> compteur{0};
    const std::string dossier = dossierDe(chemin);
    const std::string temp = (dossier == "/" ? std::string() : dossier) + "/." + nom + MarqueTemporaire +
                             std::to_string(::getpid()) + "-" + std::to_string(compteur++);
    // O_EXCL: never through a link or over a file someone put under that name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return depuisErrno(errno);
    int erreur = 0;
    bool ok = ecritTout(fd, static_cast<const uint8_t *>(data), n, erreur);
    // Each step runs only when the earlier ones succeeded, and the first errno is the one kept.
    // close runs even after a failure, so the descriptor is released.
    if (ok && ::fchmod(fd, droits) != 0) erreur = errno, ok = false;
    if (ok && ::fsync(fd) != 0) erreur = errno, ok = false;
    if (::close(fd) != 0 && ok) erreur = errno, ok = false;
    if (ok && ::rename(temp.c_str(), chemin.c_str()) != 0) erreur = errno, ok = false;
    // On any failure the temporary file is unlinked and the target is left as it was.
    if (!ok) {
        ::unlink(temp.c_str());
        return depuisErrno(erreur);
    }
    // The rename is done; a folder that cannot be synced (some file systems) still holds it.
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        (void)::fsync(d);
        ::close(d);
    }
    return {};
}

ResultatFichier depuisErreurSysteme(int e) {
    return depuisErrno(e);
}

bool estFichierTemporaire(const std::string &nom) {
    return !nom.empty() && nom[0] == '.' && nom.find(MarqueTemporaire) != std::string::npos;
}

// Aucune gives an empty text. Systeme leaves the switch and is worded with the raw errno number.
std::string texteCause(const ResultatFichier &r) {
    switch (r.cause) {
    case CauseFichier::Aucune:
        return "";
    case CauseFichier::Introuvable:
        return traduit("fichier ou dossier introuvable");
    case CauseFichier::PasUnFichier:
        return traduit("ce n'est pas un fichier ordinaire");
    case CauseFichier::PasUnDossier:
        return traduit("un fichier occupe la place d'un dossier");
    case CauseFichier::TropGrand:
        return traduit("le fichier est plus long que son format ne le permet");
    case CauseFichier::TropCourt:
        return traduit("le fichier est incomplet");
    case CauseFichier::LectureSeule:
        return traduit("le fichier est en lecture seule");
    case CauseFichier::AccesRefuse:
        return traduit("accès refusé");
    case CauseFichier::DisquePlein:
        return traduit("disque plein");
    case CauseFichier::NomInvalide:
        return traduit("nom de fichier invalide");
    case CauseFichier::Systeme:
        break;
    }
    return remplis(traduit("erreur du système n° %1"), {std::to_string(r.erreurSysteme)});
}
