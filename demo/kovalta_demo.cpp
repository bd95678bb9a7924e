#include <iostream>

int main(int argc, char** argv) {
  std::cout << "usage: kovalta-demo [--seed N] [--scale test|week] [--phase entries|results] DIR\n";
  return 0;
}
