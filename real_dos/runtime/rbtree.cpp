// The red-black tree steps of std::map and std::set, which libstdc++ keeps in its
// compiled part: the next and previous node, and rebalancing after an insertion and
// for an erasure. The tree has a header node: its parent is the root, its left the
// smallest node, its right the largest; it is red, and the root's parent is the header.
#include <bits/stl_tree.h>

namespace std {

namespace {

using Node = _Rb_tree_node_base;

bool red(const Node* n) { return n && n->_M_color == _S_red; }

void rotate_left(Node* x, Node*& root) {
    Node* y = x->_M_right;
    x->_M_right = y->_M_left;
    if (y->_M_left) y->_M_left->_M_parent = x;
    y->_M_parent = x->_M_parent;
    if (x == root)
        root = y;
    else if (x == x->_M_parent->_M_left)
        x->_M_parent->_M_left = y;
    else
        x->_M_parent->_M_right = y;
    y->_M_left = x;
    x->_M_parent = y;
}

void rotate_right(Node* x, Node*& root) {
    Node* y = x->_M_left;
    x->_M_left = y->_M_right;
    if (y->_M_right) y->_M_right->_M_parent = x;
    y->_M_parent = x->_M_parent;
    if (x == root)
        root = y;
    else if (x == x->_M_parent->_M_right)
        x->_M_parent->_M_right = y;
    else
        x->_M_parent->_M_left = y;
    y->_M_right = x;
    x->_M_parent = y;
}

Node* next(Node* x) {
    if (x->_M_right) {
        x = x->_M_right;
        while (x->_M_left) x = x->_M_left;
        return x;
    }
    Node* up = x->_M_parent;
    while (x == up->_M_right) {
        x = up;
        up = up->_M_parent;
    }
    // From the largest node the walk climbs to the header; a root without a right
    // subtree ends there with x the header itself.
    return x->_M_right != up ? up : x;
}

Node* previous(Node* x) {
    if (x->_M_color == _S_red && x->_M_parent->_M_parent == x) return x->_M_right;  // the header
    if (x->_M_left) {
        x = x->_M_left;
        while (x->_M_right) x = x->_M_right;
        return x;
    }
    Node* up = x->_M_parent;
    while (x == up->_M_left) {
        x = up;
        up = up->_M_parent;
    }
    return up;
}

}  // namespace

_Rb_tree_node_base* _Rb_tree_increment(_Rb_tree_node_base* x) throw() { return next(x); }
const _Rb_tree_node_base* _Rb_tree_increment(const _Rb_tree_node_base* x) throw() {
    return next(const_cast<Node*>(x));
}
_Rb_tree_node_base* _Rb_tree_decrement(_Rb_tree_node_base* x) throw() { return previous(x); }
const _Rb_tree_node_base* _Rb_tree_decrement(const _Rb_tree_node_base* x) throw() {
    return previous(const_cast<Node*>(x));
}

void _Rb_tree_insert_and_rebalance(const bool insert_left, _Rb_tree_node_base* x, _Rb_tree_node_base* p,
                                   _Rb_tree_node_base& header) throw() {
    Node*& root = header._M_parent;
    x->_M_parent = p;
    x->_M_left = x->_M_right = nullptr;
    x->_M_color = _S_red;
    if (insert_left) {
        p->_M_left = x;
        if (p == &header) {
            header._M_parent = x;
            header._M_right = x;
        } else if (p == header._M_left) {
            header._M_left = x;
        }
    } else {
        p->_M_right = x;
        if (p == header._M_right) header._M_right = x;
    }
    while (x != root && red(x->_M_parent)) {
        Node* parent = x->_M_parent;
        Node* grand = parent->_M_parent;
        if (parent == grand->_M_left) {
            Node* uncle = grand->_M_right;
            if (red(uncle)) {
                parent->_M_color = uncle->_M_color = _S_black;
                grand->_M_color = _S_red;
                x = grand;
                continue;
            }
            if (x == parent->_M_right) {
                rotate_left(parent, root);
                x = parent;
                parent = x->_M_parent;
            }
            parent->_M_color = _S_black;
            grand->_M_color = _S_red;
            rotate_right(grand, root);
        } else {
            Node* uncle = grand->_M_left;
            if (red(uncle)) {
                parent->_M_color = uncle->_M_color = _S_black;
                grand->_M_color = _S_red;
                x = grand;
                continue;
            }
            if (x == parent->_M_left) {
                rotate_right(parent, root);
                x = parent;
                parent = x->_M_parent;
            }
            parent->_M_color = _S_black;
            grand->_M_color = _S_red;
            rotate_left(grand, root);
        }
    }
    root->_M_color = _S_black;
}

_Rb_tree_node_base* _Rb_tree_rebalance_for_erase(_Rb_tree_node_base* const z,
                                                 _Rb_tree_node_base& header) throw() {
    Node*& root = header._M_parent;
    Node*& leftmost = header._M_left;
    Node*& rightmost = header._M_right;
    Node* y = z;  // the node that leaves its place: z, or z's successor
    Node* x;  // the node that takes y's place (may be null)
    Node* x_parent;
    if (!y->_M_left) {
        x = y->_M_right;
    } else if (!y->_M_right) {
        x = y->_M_left;
    } else {
        y = y->_M_right;
        while (y->_M_left) y = y->_M_left;
        x = y->_M_right;
    }
    if (y != z) {
        // The successor y takes z's place, with z's colour.
        z->_M_left->_M_parent = y;
        y->_M_left = z->_M_left;
        if (y != z->_M_right) {
            x_parent = y->_M_parent;
            if (x) x->_M_parent = y->_M_parent;
            y->_M_parent->_M_left = x;
            y->_M_right = z->_M_right;
            z->_M_right->_M_parent = y;
        } else {
            x_parent = y;
        }
        if (root == z)
            root = y;
        else if (z->_M_parent->_M_left == z)
            z->_M_parent->_M_left = y;
        else
            z->_M_parent->_M_right = y;
        y->_M_parent = z->_M_parent;
        const _Rb_tree_color colour = y->_M_color;
        y->_M_color = z->_M_color;
        z->_M_color = colour;
        y = z;
    } else {
        x_parent = y->_M_parent;
        if (x) x->_M_parent = y->_M_parent;
        if (root == z)
            root = x;
        else if (z->_M_parent->_M_left == z)
            z->_M_parent->_M_left = x;
        else
            z->_M_parent->_M_right = x;
        if (leftmost == z) {
            if (!z->_M_right) {
                leftmost = z->_M_parent;
            } else {
                Node* m = x;
                while (m->_M_left) m = m->_M_left;
                leftmost = m;
            }
        }
        if (rightmost == z) {
            if (!z->_M_left) {
                rightmost = z->_M_parent;
            } else {
                Node* m = x;
                while (m->_M_right) m = m->_M_right;
                rightmost = m;
            }
        }
    }
    if (y->_M_color != _S_red) {
        while (x != root && !red(x)) {
            if (x == x_parent->_M_left) {
                Node* w = x_parent->_M_right;
                if (red(w)) {
                    w->_M_color = _S_black;
                    x_parent->_M_color = _S_red;
                    rotate_left(x_parent, root);
                    w = x_parent->_M_right;
                }
                if (!red(w->_M_left) && !red(w->_M_right)) {
                    w->_M_color = _S_red;
                    x = x_parent;
                    x_parent = x_parent->_M_parent;
                } else {
                    if (!red(w->_M_right)) {
                        w->_M_left->_M_color = _S_black;
                        w->_M_color = _S_red;
                        rotate_right(w, root);
                        w = x_parent->_M_right;
                    }
                    w->_M_color = x_parent->_M_color;
                    x_parent->_M_color = _S_black;
                    if (w->_M_right) w->_M_right->_M_color = _S_black;
                    rotate_left(x_parent, root);
                    break;
                }
            } else {
                Node* w = x_parent->_M_left;
                if (red(w)) {
                    w->_M_color = _S_black;
                    x_parent->_M_color = _S_red;
                    rotate_right(x_parent, root);
                    w = x_parent->_M_left;
                }
                if (!red(w->_M_right) && !red(w->_M_left)) {
                    w->_M_color = _S_red;
                    x = x_parent;
                    x_parent = x_parent->_M_parent;
                } else {
                    if (!red(w->_M_left)) {
                        w->_M_right->_M_color = _S_black;
                        w->_M_color = _S_red;
                        rotate_left(w, root);
                        w = x_parent->_M_left;
                    }
                    w->_M_color = x_parent->_M_color;
                    x_parent->_M_color = _S_black;
                    if (w->_M_left) w->_M_left->_M_color = _S_black;
                    rotate_right(x_parent, root);
                    break;
                }
            }
        }
        if (x) x->_M_color = _S_black;
    }
    return y;
}

}  // namespace std
