#pragma once
// An unbounded FIFO for many producers and one consumer that keeps one global order: items come
// out in the order their pushes took effect, across all producers (so also in push order per
// producer). A push is one allocation and one atomic exchange; it never waits for the consumer or
// for other producers. The consumer may briefly see the queue as empty while a producer is in the
// middle of its push; the item (and everything behind it) shows up at a later pop.
//
// Any thread may push. Only one thread at a time may pop or test for emptiness. Every producer
// must have finished pushing before the queue is destroyed.

#include <atomic>
#include <optional>
#include <utility>

namespace eng::thread {

template <typename T>
class OrderedQueue {
 public:
  OrderedQueue() : head_(new Node), tail_(head_.load(std::memory_order_relaxed)) {}
  ~OrderedQueue() {
    Node* n = tail_;
    while (n) {
      Node* next = n->next.load(std::memory_order_acquire);
      delete n;
      n = next;
    }
  }
  OrderedQueue(const OrderedQueue&) = delete;
  OrderedQueue& operator=(const OrderedQueue&) = delete;

  void push(T value) {
    Node* n = new Node;
    n->value.emplace(std::move(value));
    // The exchange is the point at which the item takes its place in the order.
    Node* prev = head_.exchange(n, std::memory_order_acq_rel);
    prev->next.store(n, std::memory_order_release);
  }

  // Consumer only: the oldest item, or nullopt when none is visible yet.
  std::optional<T> pop() {
    Node* next = tail_->next.load(std::memory_order_acquire);
    if (!next) return std::nullopt;
    std::optional<T> out(std::move(next->value));
    next->value.reset();
    delete tail_;
    tail_ = next;  // the popped node becomes the new (empty) front marker
    return out;
  }

  // Consumer only.
  bool empty() const { return tail_->next.load(std::memory_order_acquire) == nullptr; }

 private:
  struct Node {
    std::atomic<Node*> next{nullptr};
    std::optional<T> value;
  };
  std::atomic<Node*> head_;  // last pushed node; producers swap themselves in here
  Node* tail_;               // consumer's front marker; its successor is the oldest item
};

}  // namespace eng::thread
