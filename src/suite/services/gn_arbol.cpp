/*
 * Loads the list of trees and the nodes of one tree from the application server and hands the
 * nodes to a LevelTree view. The constructor prepares both queries once; each call then sets the
 * connection and parameters and opens them again. Node rows go through readNode and parentsFirst,
 * which arranges them for display, before the view sees them. The trees query stays open after
 * AbrirArbol, while the nodes query is closed as soon as its rows are copied.
 */
#include "suite/services/gn_arbol.h"

#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::suite {

TDtmGnArbol* DtmGnArbol = nullptr;

namespace {

using Node = LevelTree::Node;

// The range is checked before narrowing: a larger identifier would otherwise wrap around and could
// match another node.
std::int32_t nodeId(const Value& v) {
    const std::int64_t id = v.asInteger();
    if (id < std::numeric_limits<std::int32_t>::min() ||
        id > std::numeric_limits<std::int32_t>::max())
        throw Error("Identificador de nivel fuera de rango: " + std::to_string(id));
    return static_cast<std::int32_t>(id);
}

Node readNode(const db::DataSet& query) {
    Node node;
    node.id = nodeId(query.fieldValue("RMT_NIVE"));
    const Value parent = query.fieldValue("RMT_PADR");
    // A null parent leaves the field empty, which makes the node a root.
    if (!parent.isNull()) node.parent = nodeId(parent);
    node.level = static_cast<int>(query.fieldValue("NUM_NIVE").asInteger());
    const Value code = query.fieldValue("COD_NIVE");
    node.code = code.asInteger();
    // Code 12 with the name "Primaria  " shows as "12 - Primaria".
    node.text = trim(code.asString()) + " - " + trimRight(query.fieldValue("NOM_NIVE").asString());
    return node;
}

// Puts the nodes (given in sibling order) so that every parent comes before its children,
// depth first. A node whose parent is not in the tree, and a node caught in a cycle of
// parents, is shown as a root: every node of the table is shown exactly once.
std::vector<Node> parentsFirst(std::vector<Node> rows) {
    // The first row with an identifier wins; later ones are left out of the result.
    std::map<std::int32_t, std::size_t> indexOf;
    std::vector<bool> dropped(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!indexOf.emplace(rows[i].id, i).second) dropped[i] = true;  // repeated identifier

    std::map<std::int32_t, std::vector<std::size_t>> children;
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (dropped[i]) continue;
        const auto& parent = rows[i].parent;
        // A node that names itself as parent is also a root, since it would otherwise never be
        // reached.
        if (parent && *parent != rows[i].id && indexOf.count(*parent))
            children[*parent].push_back(i);
        else
            roots.push_back(i);
    }

    std::vector<Node> ordered;
    std::vector<bool> placed(rows.size(), false);
    auto placeSubtree = [&](std::size_t root) {
        // Cleared so that no root refers to a parent that is absent or comes later in the result.
        rows[root].parent.reset();
        // An explicit stack instead of recursion, so a very deep tree cannot exhaust the call
        // stack.
        std::vector<std::size_t> pending{root};
        while (!pending.empty()) {
            const std::size_t i = pending.back();
            pending.pop_back();
            if (placed[i]) continue;
            placed[i] = true;
            ordered.push_back(rows[i]);
            const auto& kids = children[rows[i].id];
            // Pushed in reverse because the last one pushed is taken first: children A, B go in as
            // B, A, and A's whole subtree is placed before B.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                if (!placed[*it]) pending.push_back(*it);
        }
    };
    for (std::size_t root : roots) placeSubtree(root);
    // What is left hangs on a cycle. If 1 has parent 2 and 2 has parent 1, neither is a root
    // above; here 1 becomes a root, 2 follows as its child, and 1 is not pushed again because it
    // is already placed.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!dropped[i] && !placed[i]) placeSubtree(i);
    return ordered;
}

// Position matters: the same nodes in another order count as a change.
bool sameNodes(const std::vector<Node>& a, const std::vector<Node>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id || a[i].parent != b[i].parent || a[i].level != b[i].level ||
            a[i].code != b[i].code || a[i].text != b[i].text)
            return false;
    }
    return true;
}

std::vector<Node> readTree(db::ClientDataSet& query, SDCOMConnection& connection,
                           std::int16_t company, int tree) {
    // Closed before the connection and parameters change, so that open() runs the query again with
    // the new values.
    query.close();
    query.remoteServer = &connection.server();
    query.params().byName("COD_EMPR").setAsSmallInt(company);
    query.params().byName("COD_ARBO").setAsInteger(tree);
    query.open();
    std::vector<Node> rows;
    for (query.first(); !query.eof(); query.next()) rows.push_back(readNode(query));
    query.close();
    return parentsFirst(std::move(rows));
}

}  // namespace

TDtmGnArbol::TDtmGnArbol() {
    trees_.providerName = "DtsPGnArbol";
    trees_.setCommandText(
        "SELECT COD_ARBO, NOM_ARBO, CAP_FIJA, CAN_NOVE FROM GN_ARBOL"
        " WHERE COD_EMPR = :COD_EMPR AND IDE_ARBO = :IDE_ARBO AND COD_ARBO > 0"
        " ORDER BY COD_ARBO");
    trees_.params().add("COD_EMPR", DataType::SmallInt);
    trees_.params().add("IDE_ARBO", DataType::String);

    nodes_.providerName = "DtsPGnNivar";
    // This order becomes the order of siblings in the tree. RMT_NIVE comes last to settle ties, so
    // rows with equal level and code do not swap places between two reads and look like a change
    // to sameNodes.
    nodes_.setCommandText(
        "SELECT RMT_NIVE, RMT_PADR, NUM_NIVE, COD_NIVE, NOM_NIVE FROM GN_NIVAR"
        " WHERE COD_EMPR = :COD_EMPR AND COD_ARBO = :COD_ARBO"
        " ORDER BY NUM_NIVE, COD_NIVE, RMT_NIVE");
    nodes_.params().add("COD_EMPR", DataType::SmallInt);
    nodes_.params().add("COD_ARBO", DataType::Integer);
}

void TDtmGnArbol::AbrirArbol(SDCOMConnection& connection, std::int16_t company,
                             const std::string& application) {
    trees_.close();
    trees_.remoteServer = &connection.server();
    trees_.params().byName("COD_EMPR").setAsSmallInt(company);
    trees_.params().byName("IDE_ARBO").setAsString(application);
    trees_.open();
}

void TDtmGnArbol::CargarArbol(std::int16_t /*mode*/, SDCOMConnection& connection, LevelTree& view,
                              std::int16_t company, int tree, std::function<void()> onDoubleClick,
                              const std::string& /*application*/) {
    // Nodes belong to (company, tree); the application only selects the list of trees.
    std::vector<Node> nodes = readTree(nodes_, connection, company, tree);
    // The view is touched only after the read has succeeded; an error leaves it showing what it
    // had.
    view.onDoubleClick = std::move(onDoubleClick);
    view.setNodes(tree, std::move(nodes));
}

void TDtmGnArbol::UbicarNodo(SDCOMConnection& connection, LevelTree& view, std::int16_t company,
                             int tree, std::function<void()> onDoubleClick, std::int32_t node,
                             const std::string& /*application*/) {
    // Read afresh every time: the view keeps what it shows (and its expanded branches)
    // unless the tree is another one or its nodes changed meanwhile.
    std::vector<Node> nodes = readTree(nodes_, connection, company, tree);
    view.onDoubleClick = std::move(onDoubleClick);
    // Both lists have been through parentsFirst, so roots with a cleared parent compare equal.
    if (view.treeCode() != tree || !sameNodes(view.nodes(), nodes))
        view.setNodes(tree, std::move(nodes));
    // Last, so that the node is looked for among the nodes just read.
    view.focus(node);
}

void TDtmGnArbol::LimpiarArbol(LevelTree& view) {
    view.clear();
}

}  // namespace zd::suite
