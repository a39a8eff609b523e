# Binary search over [1, N], flushing after every guess.
import sys

low, high = 1, int(sys.stdin.readline())
while low <= high:
    guess = (low + high) // 2
    print(guess, flush=True)
    reply = sys.stdin.readline().strip()
    if reply == "bigger":
        low = guess + 1
    elif reply == "smaller":
        high = guess - 1
    else:
        break
