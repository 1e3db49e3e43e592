#pragma once
// What a caller hands to a popup for its content: the message text, a number (a price
// or a rank) or both (kind 32 takes the loaded account's name and rank).
#include <optional>
#include <string>

struct PopupArgument {
  std::optional<std::string> text;
  std::optional<int> number;

  PopupArgument() = default;
  PopupArgument(const char* message) : text(std::string(message ? message : "")) {}  // NOLINT
  PopupArgument(std::string message) : text(std::move(message)) {}                   // NOLINT
  static PopupArgument ofNumber(int value) {
    PopupArgument argument;
    argument.number = value;
    return argument;
  }
  static PopupArgument ofTextAndNumber(std::string message, int value) {
    PopupArgument argument(std::move(message));
    argument.number = value;
    return argument;
  }
};
