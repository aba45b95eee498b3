#include "graphviz.h"

#include <dlfcn.h>
#include <graphviz/gvc.h>

#include <memory>
#include <stdexcept>

namespace grafo::graphviz {

namespace {

// The functions we call, looked up in libgvc (and libcgraph, which it
// loads) with the types of the headers, so that a wrong signature does not
// compile.
struct Library {
    decltype(&::gvContext) gvContext;
    decltype(&::gvLayout) gvLayout;
    decltype(&::gvFreeLayout) gvFreeLayout;
    decltype(&::gvRenderData) gvRenderData;
    decltype(&::gvFreeRenderData) gvFreeRenderData;
    decltype(&::agmemread) agmemread;
    decltype(&::agclose) agclose;
    decltype(&::agseterr) agseterr;
    GVC_t* context = nullptr;
};

constexpr const char* LibraryName = "libgvc.so.6";

template <class F>
void look_up(void* handle, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function) throw std::runtime_error(std::string("a biblioteca ") + LibraryName + " do Graphviz não tem " + name);
}

Library load() {
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(std::string("não foi possível carregar a biblioteca do Graphviz: ") + dlerror());
    Library g;
    look_up(handle, g.gvContext, "gvContext");
    look_up(handle, g.gvLayout, "gvLayout");
    look_up(handle, g.gvFreeLayout, "gvFreeLayout");
    look_up(handle, g.gvRenderData, "gvRenderData");
    look_up(handle, g.gvFreeRenderData, "gvFreeRenderData");
    look_up(handle, g.agmemread, "agmemread");
    look_up(handle, g.agclose, "agclose");
    look_up(handle, g.agseterr, "agseterr");
    // Our graphs are well formed; a warning (a missing face, say) is not
    // the user's business, errors still fail the call.
    g.agseterr(AGERR);
    // The plugins (layouts, the SVG writer) come from Graphviz's own
    // configuration file, as its tools find them.
    g.context = g.gvContext();
    if (!g.context) throw std::runtime_error("o Graphviz não pôde começar");
    return g;  // the library stays loaded for the life of the program
}

const Library& library() {
    static const Library g = load();
    return g;
}

struct GraphCloser {
    void operator()(Agraph_t* g) const { library().agclose(g); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

Graph parse(const std::string& text) {
    Graph g(library().agmemread(text.c_str()));
    if (!g) throw std::runtime_error("o Graphviz não pôde ler o grafo");
    return g;
}

// Lays the graph out with the engine, then frees the layout on the way out.
class LaidOut {
public:
    LaidOut(Agraph_t* g, const char* engine) : g_(g) {
        if (library().gvLayout(library().context, g, engine) != 0)
            throw std::runtime_error(std::string("o leiaute ") + engine + " do Graphviz falhou");
    }
    ~LaidOut() { library().gvFreeLayout(library().context, g_); }
    LaidOut(const LaidOut&) = delete;
    LaidOut& operator=(const LaidOut&) = delete;

private:
    Agraph_t* g_;
};

}  // namespace

std::string render_svg(const std::string& text) {
    const Library& gv = library();
    const Graph g = parse(text);
    // Every place is given: "nop2" keeps the nodes and the edges where they are.
    const LaidOut layout(g.get(), "nop2");
    char* data = nullptr;
    unsigned int length = 0;
    if (gv.gvRenderData(gv.context, g.get(), "svg", &data, &length) != 0 || !data)
        throw std::runtime_error("o Graphviz não pôde desenhar o grafo");
    std::string svg(data, length);
    gv.gvFreeRenderData(data);
    return svg;
}

}  // namespace grafo::graphviz
