#include "solve/cholmod_library.h"

#include <cholmod.h>
#include <dlfcn.h>

#include "console/fatal_error.h"

namespace {

constexpr const char* kLibrary = QDX_CHOLMOD_LIBRARY;  // the library's soname, found when building
constexpr std::initializer_list<const char*> kFunctions = {
    "cholmod_start",      "cholmod_finish",     "cholmod_analyze",     "cholmod_factorize_p",
    "cholmod_solve",      "cholmod_free_dense", "cholmod_free_factor", "cholmod_rcond"};

// The library, loaded once and kept to the end of the run.
void* Library() {
  static void* const handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The library's own `name`, of the type `Function` this file declares it with.
template <typename Function>
Function* Real(const char* name) {
  void* const symbol = Library() != nullptr ? dlsym(Library(), name) : nullptr;
  // Callers ask CholmodLoadFailure() first, so this only guards a broken promise.
  if (symbol == nullptr) throw FatalError(std::string("la libreria ") + kLibrary + " non ha " + name);
  return reinterpret_cast<Function*>(symbol);
}

}  // namespace

// A library found stays loaded: it is used next, and unloading one would
// strand what its libraries allocated when they started.
std::string LibraryLoadFailure(const char* library, std::initializer_list<const char*> functions) {
  void* const handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return dlerror();
  for (const char* name : functions) {
    if (dlsym(handle, name) == nullptr) return dlerror();
  }
  return {};
}

const std::string& CholmodLoadFailure() {
  static const std::string failure = LibraryLoadFailure(kLibrary, kFunctions);
  return failure;
}

// Each function looks its real one up once; the static is thread-safe.
extern "C" {

int cholmod_start(cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_start)>("cholmod_start");
  return real(common);
}

int cholmod_finish(cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_finish)>("cholmod_finish");
  return real(common);
}

cholmod_factor* cholmod_analyze(cholmod_sparse* matrix, cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_analyze)>("cholmod_analyze");
  return real(matrix, common);
}

int cholmod_factorize_p(cholmod_sparse* matrix, double beta[2], int* set, size_t setSize, cholmod_factor* factor,
                        cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_factorize_p)>("cholmod_factorize_p");
  return real(matrix, beta, set, setSize, factor, common);
}

cholmod_dense* cholmod_solve(int system, cholmod_factor* factor, cholmod_dense* loads, cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_solve)>("cholmod_solve");
  return real(system, factor, loads, common);
}

int cholmod_free_dense(cholmod_dense** matrix, cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_free_dense)>("cholmod_free_dense");
  return real(matrix, common);
}

int cholmod_free_factor(cholmod_factor** factor, cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_free_factor)>("cholmod_free_factor");
  return real(factor, common);
}

double cholmod_rcond(cholmod_factor* factor, cholmod_common* common) {
  static const auto real = Real<decltype(cholmod_rcond)>("cholmod_rcond");
  return real(factor, common);
}

}  // extern "C"
