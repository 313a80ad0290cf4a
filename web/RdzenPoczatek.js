// The core's loader (emscripten's output) as one function, which the page
// calls and whose text the rewrite's worker runs too: Module is the object
// given, which the loader fills.
function ZaveronRdzen(Module) {
