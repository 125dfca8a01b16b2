// libFuzzer target: the checks of a clavier file load on arbitrary bytes. A file
// that passes must also decode and encode back to its own first bytes.
#include "files/codecs.h"
#include "files/design_files.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int e = valideClavierOctets(data, size);
    if (e != Ok && e != FinDeFichier && e != ValeurInvalide) std::abort();
    if ((e == FinDeFichier) != (size < static_cast<size_t>(TailleClavier))) std::abort();
    Clavier r;
    if (decodeClavier(data, size, r)) {
        const auto out = encodeClavier(r);
        if (std::memcmp(out.data(), data, out.size()) != 0) std::abort();
    }
    return 0;
}
